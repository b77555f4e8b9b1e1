#pragma once

#include <string_view>

namespace jigsaw::inline services {

/// A feature that keeps its own record of some conversion events, and may hold them back.
class IHandlerEventConversionSent {
public:
    virtual ~IHandlerEventConversionSent() = default;
    virtual bool CanHandleShouldSendEvent(std::string_view eventId) const = 0;
    virtual bool ShouldSendEvent(std::string_view eventId) const = 0;
    virtual void SetEventSent(std::string_view eventId) = 0;
};

}  // namespace jigsaw::inline services
