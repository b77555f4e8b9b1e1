// Hooks into pause, focus and quit. Each notice goes to the bus first, then to every bound listener, then to
// every bound finalizer, which is where the storage saves what the others have just changed.
#pragma once

namespace jigsaw::inline events {

class IListenerAppPause {
public:
    virtual ~IListenerAppPause() = default;
    virtual void OnAppPause(bool paused) = 0;
};

class IListenerAppFocus {
public:
    virtual ~IListenerAppFocus() = default;
    virtual void OnAppFocus(bool focused) = 0;
};

class IListenerAppQuit {
public:
    virtual ~IListenerAppQuit() = default;
    virtual void OnAppQuit() = 0;
};

class IFinalizerAppPause {
public:
    virtual ~IFinalizerAppPause() = default;
    virtual void FinalizeAppPause(bool paused) = 0;
};

class IFinalizerAppFocus {
public:
    virtual ~IFinalizerAppFocus() = default;
    virtual void FinalizeAppFocus(bool focused) = 0;
};

class IFinalizerAppQuit {
public:
    virtual ~IFinalizerAppQuit() = default;
    virtual void FinalizeAppQuit() = 0;
};

}  // namespace jigsaw::inline events
