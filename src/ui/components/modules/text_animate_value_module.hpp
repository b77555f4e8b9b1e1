#pragma once

#include <string>

#include "ui/components/text_component.hpp"

namespace jigsaw::inline ui {

/// Counts from the previous number to each new one.
class TextComponentModuleAnimateValue final : public TextComponentModule {
public:
    static void Describe(Fields<TextComponentModuleAnimateValue>& fields);

    float animationTime = 1;
    bool roundToInt = true;
    /// A number pattern for plain digits; optional.
    std::string formatValue;

    void OnSetValue(double prevValue, double value, SourceValue sourceValue,
                    const std::string& strFormat) override;
    void OnSetText(const std::string&, const std::string&) override { Stop(); }

    /// What each step of a count is given.
    struct Closure {
        TextComponentModuleAnimateValue* module = nullptr;
        SourceValue sourceValue{};
        std::string strFormat;
    };

private:
    void Stop() const;
    void ShowStep(double value, SourceValue source, const std::string& pattern);

    /// Its own steps are not counted to again.
    bool _setValueInternal = false;
};

}  // namespace jigsaw::inline ui
