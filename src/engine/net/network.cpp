/*
 * Carries out http and https transfers with curl's non-blocking multi interface. Network::Start()
 * creates a CurlTransfer, whose constructor sets up an easy handle and adds it to the shared multi
 * handle. Each Network::Advance() lets curl do the work that is ready, then calls Finish() on the
 * transfers reported as done, which completes the task from Response(). A transfer leaves the
 * multi handle in its destructor, so transfers must be destroyed before their Network.
 */
#include "engine/net/network.hpp"

#include <curl/curl.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/strings.hpp"

namespace jigsaw::inline engine {
namespace {

// Applied to the first request and to redirects alike, so a redirect cannot lead to another
// protocol that curl knows, such as file.
constexpr const char* Protocols = "http,https";
constexpr const char* CertificateFolder = "/etc/ssl/certs";

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

class CurlTransfer final : public Network::Transfer {
public:
    CurlTransfer(CURLM* multi, const HttpRequest& request)
        : _multi(multi), _maxBytes(request.maxResponseBytes), _cookieJar(request.cookieJar) {
        // curl reads C strings, so a zero byte would silently cut the URL short. Spaces are
        // replaced because curl_url_set() rejects them by default.
        if (Contains(request.url, '\0') ||
            curl_url_set(_url.get(), CURLUPART_URL, ReplaceAll(request.url, " ", "%20").c_str(), 0) !=
                CURLUE_OK) {
            // Not quoted: an address may be made of remote values, and may hold a line break.
            throw std::invalid_argument("A malformed URL");
        }
        Set(CURLOPT_CURLU, _url.get());
        // curl keeps this raw pointer for Advance() and Receive(), so the object must stay at one
        // address.
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Receive);
        Set(CURLOPT_ACCEPT_ENCODING, "");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, 10L);
        Set(CURLOPT_PROTOCOLS_STR, Protocols);
        Set(CURLOPT_REDIR_PROTOCOLS_STR, Protocols);
        // Signals belong to the whole process, so curl must not use them for its time-outs.
        Set(CURLOPT_NOSIGNAL, 1L);
        AvoidStalls();
        if (request.method == HttpMethod::Post) SetBody(request);
        for (const auto& [name, value] : request.headers) AddHeader(name + ": " + value);
        if (_cookieJar) SendCookies();
        // Comes last: the destructor does not run when a constructor throws, so an earlier
        // exception must not leave the handle registered.
        curl_multi_add_handle(_multi, _easy.get());
    }

    // Removing a running handle aborts its transfer; this is how a cancelled or timed-out request
    // stops. The body runs before the members are destroyed, so `_easy` is still valid.
    ~CurlTransfer() override { curl_multi_remove_handle(_multi, _easy.get()); }

    Task<HttpResponse> Response() const override { return _response.GetTask(); }

    void Finish(CURLcode result) {
        long code = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &code);
        // Done before the result is set, so that whoever continues from it finds the jar up to
        // date. Cookies are kept even when the transfer failed.
        if (_cookieJar) KeepCookies();
        // The size flag is asked first: when Receive() refuses data, curl reports a write error,
        // which would otherwise pass for a connection error.
        _response.TrySetResult(_isTooLarge ? HttpResponse::TooLarge()
                               : result != CURLE_OK
                                   ? HttpResponse::ConnectionError(curl_easy_strerror(result))
                                   : HttpResponse::Answer(static_cast<int>(code), std::move(_body)));
    }

private:
    // curl_easy_setopt() is variadic and converts nothing, so the caller must pass the exact type:
    // long for plain numbers, as in 1L, and curl_off_t for the LARGE options.
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(_easy.get(), option, value);
    }

    /// curl runs inside our frames.
    void AvoidStalls() {
        // Abandoning a transfer would otherwise wait for its name lookup.
        Set(CURLOPT_QUICK_EXIT, 1L);
        // The folder is read a certificate at a time, the bundle whole.
        if (std::filesystem::exists(CertificateFolder)) {
            Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
            Set(CURLOPT_CAPATH, CertificateFolder);
        }
    }

    void SetBody(const HttpRequest& request) {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise curl
        // would measure the body up to its first zero byte. A copy is needed because the request
        // need not outlive the constructor.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        Set(CURLOPT_COPYPOSTFIELDS, request.body.data());
        // An empty "Expect" saves large bodies a round trip.
        AddHeader("Expect:");
        AddHeader("Content-Type: " + request.contentType);
    }

    void AddHeader(const std::string& line) {
        // Appending to null creates the list, so the option is set again with the pointer that
        // comes back.
        _headers.reset(curl_slist_append(_headers.release(), line.c_str()));
        Set(CURLOPT_HTTPHEADER, _headers.get());
    }

    void SendCookies() {
        Set(CURLOPT_COOKIEFILE, "");  // Reads no file, but switches cookies on.
        for (const std::string& cookie : _cookieJar->cookies) Set(CURLOPT_COOKIELIST, cookie.c_str());
    }

    // Replaces the jar's contents with all the cookies the handle knows. Those loaded by
    // SendCookies() are among them, so clearing does not lose the ones still valid.
    void KeepCookies() {
        curl_slist* first = nullptr;
        curl_easy_getinfo(_easy.get(), CURLINFO_COOKIELIST, &first);
        const Owned<curl_slist, curl_slist_free_all> list(first);
        _cookieJar->cookies.clear();
        for (const curl_slist* cookie = first; cookie; cookie = cookie->next) {
            _cookieJar->cookies.emplace_back(cookie->data);
        }
    }

    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
        auto& self = *static_cast<CurlTransfer*>(transfer);
        // The subtraction cannot wrap, as the body never grows beyond the limit. With a limit of
        // 100 and 90 bytes stored, 10 more are accepted and 11 end the transfer.
        self._isTooLarge = count > self._maxBytes - self._body.size();
        if (self._isTooLarge) return CURL_WRITEFUNC_ERROR;
        self._body.append(bytes, count);
        return count;
    }

    CURLM* _multi;
    // Declared before `_easy`, as are the headers, and so freed after it: curl uses both through
    // pointers and does not copy them.
    Owned<CURLU, curl_url_cleanup> _url{curl_url()};
    Owned<curl_slist, curl_slist_free_all> _headers;
    Owned<CURL, curl_easy_cleanup> _easy{curl_easy_init()};
    std::size_t _maxBytes;
    std::shared_ptr<CookieJar> _cookieJar;
    bool _isTooLarge = false;
    std::string _body;
    TaskSource<HttpResponse> _response;
};

}  // namespace

struct Network::Curl {
    // Members are initialized in order, so the global set-up runs before the multi handle is made.
    CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
};

Network::Network() : _curl(std::make_unique<Curl>()) {}

// There is no curl_global_cleanup: an abandoned name lookup may still be running.
Network::~Network() {
    curl_multi_cleanup(_curl->multi);
}

std::unique_ptr<Network::Transfer> Network::Start(const HttpRequest& request) {
    return std::make_unique<CurlTransfer>(_curl->multi, request);
}

void Network::Advance() {
    int count = 0;
    curl_multi_perform(_curl->multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(_curl->multi, &count)) {
        void* transfer = nullptr;
        // Leads from curl's handle back to the object that its constructor stored there.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (message->msg == CURLMSG_DONE) static_cast<CurlTransfer*>(transfer)->Finish(message->data.result);
    }
}

}  // namespace jigsaw::inline engine
