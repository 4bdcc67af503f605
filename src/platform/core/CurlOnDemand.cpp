// libcurl is loaded the first time the program makes a request (the link to
// the requirements tool, the About box's connection test), not at every start:
// the library and the ones it brings (TLS, Kerberos, LDAP, SSH) take longer to
// load than the rest of the program takes to show its window. The functions of
// curl's interface that the program calls are defined here and pass on to the
// loaded library; without the library they fail as curl itself fails.

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#undef curl_easy_setopt
#undef curl_easy_getinfo

#include <QLibrary>

#include <cstdarg>

namespace {

constexpr int kCurlSoVersion = 4;

struct stCurlFunctions
{
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_reset) easyReset = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
};

template <typename Function> void Resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

stCurlFunctions Load()
{
    stCurlFunctions functions;
    // The library stays loaded for the rest of the process.
    QLibrary library(QStringLiteral("curl"), kCurlSoVersion);
    if (!library.load())
        return functions;
    Resolve(library, "curl_global_init", functions.globalInit);
    Resolve(library, "curl_easy_init", functions.easyInit);
    Resolve(library, "curl_easy_cleanup", functions.easyCleanup);
    Resolve(library, "curl_easy_reset", functions.easyReset);
    Resolve(library, "curl_easy_setopt", functions.easySetopt);
    Resolve(library, "curl_easy_getinfo", functions.easyGetinfo);
    Resolve(library, "curl_easy_perform", functions.easyPerform);
    Resolve(library, "curl_easy_strerror", functions.easyStrerror);
    Resolve(library, "curl_slist_append", functions.slistAppend);
    Resolve(library, "curl_slist_free_all", functions.slistFreeAll);
    Resolve(library, "curl_url", functions.url);
    Resolve(library, "curl_url_cleanup", functions.urlCleanup);
    Resolve(library, "curl_url_set", functions.urlSet);
    return functions;
}

const stCurlFunctions &Curl()
{
    static const stCurlFunctions functions = Load();
    return functions;
}

// The loaded function's answer, or what curl answers when it cannot start.
template <typename Function, typename Result, typename... Arguments>
Result Forward(Function function, Result failure, Arguments... arguments)
{
    return function ? function(arguments...) : failure;
}

template <typename Function, typename... Arguments>
void ForwardIfLoaded(Function function, Arguments... arguments)
{
    if (function)
        function(arguments...);
}

} // namespace

CURLcode curl_global_init(long flags)
{
    return Forward(Curl().globalInit, CURLE_FAILED_INIT, flags);
}

CURL *curl_easy_init()
{
    return Forward(Curl().easyInit, static_cast<CURL *>(nullptr));
}

void curl_easy_cleanup(CURL *handle)
{
    ForwardIfLoaded(Curl().easyCleanup, handle);
}

void curl_easy_reset(CURL *handle)
{
    ForwardIfLoaded(Curl().easyReset, handle);
}

// The one argument after the option is read by the option's type, as curl reads it.
CURLcode curl_easy_setopt(CURL *handle, CURLoption option, ...)
{
    using AnyFunction = void (*)();
    const auto function = Curl().easySetopt;
    if (!function)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = function(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = function(handle, option, va_arg(arguments, void *));
    else if (option < CURLOPTTYPE_OFF_T)
        result = function(handle, option, va_arg(arguments, AnyFunction));
    else if (option < CURLOPTTYPE_BLOB)
        result = function(handle, option, va_arg(arguments, curl_off_t));
    else
        result = function(handle, option, va_arg(arguments, void *));
    va_end(arguments);
    return result;
}

// Every piece of information is written through the one pointer after it.
CURLcode curl_easy_getinfo(CURL *handle, CURLINFO info, ...)
{
    const auto function = Curl().easyGetinfo;
    if (!function)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = function(handle, info, va_arg(arguments, void *));
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL *handle)
{
    return Forward(Curl().easyPerform, CURLE_FAILED_INIT, handle);
}

const char *curl_easy_strerror(CURLcode code)
{
    return Forward(Curl().easyStrerror, "libcurl cannot be loaded", code);
}

curl_slist *curl_slist_append(curl_slist *list, const char *text)
{
    return Forward(Curl().slistAppend, static_cast<curl_slist *>(nullptr), list, text);
}

void curl_slist_free_all(curl_slist *list)
{
    ForwardIfLoaded(Curl().slistFreeAll, list);
}

CURLU *curl_url()
{
    return Forward(Curl().url, static_cast<CURLU *>(nullptr));
}

void curl_url_cleanup(CURLU *url)
{
    ForwardIfLoaded(Curl().urlCleanup, url);
}

CURLUcode curl_url_set(CURLU *url, CURLUPart part, const char *content, unsigned int flags)
{
    return Forward(Curl().urlSet, CURLUE_BAD_HANDLE, url, part, content, flags);
}
