#pragma once

#include <string>

#include "platform/link_opener.hpp"
#include "platform/stand_in_texts.hpp"

namespace jigsaw::inline collections {

class IServiceOpenUrl {
public:
    virtual ~IServiceOpenUrl() = default;

    /// Hands the address to the browser, the mail program or the store, and reports nothing back.
    virtual void Open(const std::string& url) = 0;
};

class ServiceOpenUrl final : public IServiceOpenUrl {
public:
    explicit ServiceOpenUrl(IStandInTexts& texts) : _texts(texts) {}

    void Open(const std::string& url) override { OpenLink(url, _texts); }

private:
    IStandInTexts& _texts;
};

}  // namespace jigsaw::inline collections
