#pragma once

#include <string>

#include "engine/host/application.hpp"

namespace jigsaw::inline collections {

class IServiceOpenUrl {
public:
    virtual ~IServiceOpenUrl() = default;

    /// Hands the address to the browser, the mail program or the store, and reports nothing back.
    virtual void Open(const std::string& url) = 0;
};

class ServiceOpenUrl final : public IServiceOpenUrl {
public:
    void Open(const std::string& url) override { Application::OpenUrl(url); }
};

}  // namespace jigsaw::inline collections
