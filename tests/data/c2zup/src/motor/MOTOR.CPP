#include "cfg.h"

int Ready(void)
{
    return count < LIMIT;
}

void Serve(int n, int kind)
{
    switch (kind) {
    case 1:
        Drop(n);
        break;
    default:
        n += 2;
    }
    for (int i = 0; i < n; i++) {
        if (i == 3) continue;
        else if (i > 5) break;
    }
}

void Drop(int n)
{
    int left;
    left = n - 1;
}
