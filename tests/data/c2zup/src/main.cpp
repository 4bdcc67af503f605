// ©“®”Ì”„‹@‚Ì§Œä
#include "cfg.h"
#include <stdio.h>

static int count;

int main(void)
{
    Init();
    while (1) {
        if (Ready()) {
            Serve(count, 2);
        } else {
            puts("‘Ò‹@");   /* •\¦ { */
        }
    }
    return 0;
}

#ifdef USE_LOG
void Init(void) {
    count = 0;
#if 0
    }}
#endif
}
#else
void Init(void) { count = 99; }
#endif
