// Window objects that write their hooks down, as "tag:hook".
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine_local.hpp"
#include "support/window_test.hpp"
#include "ui/windows/core/layout_window_type.hpp"

namespace jigsaw {

struct Trace {
    static void Add(std::string line) { EngineLocal<Trace>().lines.push_back(std::move(line)); }

    /// Since the last call: all, or those that contain `part`.
    static std::vector<std::string> Take(std::string_view part = {});

    std::vector<std::string> lines;
};

template <class Base>
class Probing : public Base {
    void Note(const std::string& hook) { Trace::Add(this->GetTag() + ":" + hook); }

    void OnInit() override { Note("init"); }
    void OnDeInit() override { Note("deinit"); }
    void OnShowBegin() override { Note("show-begin"); }
    void OnShowEnd() override { Note("show-end"); }
    void OnHideBegin() override { Note("hide-begin"); }
    void OnHideEnd() override { Note("hide-end"); }
    void OnLayoutReady() override { Note("ready"); }
    void OnFocusTook() override { Note("focus-took"); }
    void OnFocusLost() override { Note("focus-lost"); }
};

class ProbeWindow final : public Probing<LayoutWindowType> {};
class Probe : public Probing<WindowComponent> {};

class ProbeButton final : public Probe, public IInteractable {
public:
    bool IsInteractable() const override { return true; }
    void SetInteractable(bool) override {}
};

class ProbeTest : public WindowTest {
protected:
    /// A `ProbeWindow` that is tagged with its key, with further fields and the children of its layout.
    static void Define(const std::string& key, const std::string& fields = "",
                       const std::string& children = "");
};

}  // namespace jigsaw
