// What a window may put in front of the player each time it has shown, such as a snackbar. The window carries
//
//     InstallerContextWindowFlow: {config: config/some_flow}
//
// and the installers of its handlers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "app/values/provider_value.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline features {

struct ConfigItemContextWindowFlow {
    static void Describe(Fields<ConfigItemContextWindowFlow>& fields);

    /// Of a handler. Without one the item is skipped.
    ValueTextDropdown key;
    bool active = false;
    /// It neither follows something that was shown nor is followed by anything.
    bool executeOnlyThisInFlow = false;

    const std::string& Key() const { return key.value; }
};

/// What came of one item of a run.
struct ResultShowContextFlowWindow {
    /// The handler's answer; false when it was not asked.
    bool Result = false;
    ConfigItemContextWindowFlow ConfigItemContextWindowFlow;
};

struct ConfigContextWindowFlow {
    static void Describe(Fields<ConfigContextWindowFlow>& fields);

    std::vector<ConfigItemContextWindowFlow> list;
};

class IHandlerContextWindowFlow {
public:
    virtual ~IHandlerContextWindowFlow() = default;

    virtual std::string Key() const = 0;
    /// Whether it showed something. The token is cancelled when the window begins to hide, which may be
    /// before the call.
    virtual Task<bool> Execute(CancellationToken token) = 0;
};

class IExecutorContextWindowFlow {
public:
    virtual ~IExecutorContextWindowFlow() = default;

    /// Asks the handlers in turn, and answers whether any showed something.
    virtual Task<bool> ExecuteFlow(CancellationToken token) = 0;
};

class ExecutorContextWindowFlow final : public Owner, public IExecutorContextWindowFlow {
public:
    /// Of two handlers with one key the later counts.
    ExecutorContextWindowFlow(IProviderShared<ConfigContextWindowFlow>& providerValueConfig,
                              std::vector<IHandlerContextWindowFlow*> handlers);

    Task<bool> ExecuteFlow(CancellationToken token) override;

private:
    Task<ResultShowContextFlowWindow> GetResult(ConfigItemContextWindowFlow item, int countShown,
                                                CancellationToken token);

    IProviderShared<ConfigContextWindowFlow>& _providerValueConfig;
    std::map<std::string, IHandlerContextWindowFlow*> _mapHandlers;
};

}  // namespace jigsaw::inline features
