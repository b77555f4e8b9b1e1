#pragma once

#include "app/startup/initializable_context.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

/// A scene's start-up step that switches a canvas, if there is one, and its object.
class InitializableContextSetObjectEnabled final : public IInitializableContext {
public:
    InitializableContextSetObjectEnabled(Handle<Canvas> canvas, bool value)
        : _canvas(std::move(canvas)), _value(value) {}

    Task<> InitializeContext() override {
        if (!_canvas) return {};
        _canvas->Object().SetActive(_value);
        _canvas->SetEnabled(_value);
        return {};
    }

private:
    Handle<Canvas> _canvas;
    bool _value;
};

}  // namespace jigsaw::inline ui
