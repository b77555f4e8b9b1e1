#include "features/analytics/collector_properties.hpp"

#include "engine/di/container.hpp"
#include "services/analytics/adapters/collector_analytics.hpp"

namespace jigsaw::inline features {

BiPropertyIsTest::BiPropertyIsTest(IServiceCheat& serviceCheat) : _serviceCheat(serviceCheat) {
    _serviceCheat.OnCheatsChanged += {this, &BiPropertyIsTest::Forward};
}

void InstallerBiProperties::InstallBindings(Container& container) {
    container.Bind<PropertyPuzzlesCompleted>().As<collector::IProperty>();
    container.Bind<PropertyCoinsBalance>().As<collector::IProperty>();
}

void InstallerBiProperties::BindBiIsTest(Container& container) {
    container.Bind<BiPropertyIsTest>()
        .As<IProviderValue<bool>>()
        .Transient()
        .OnlyFor<InitializableBiPropertyIsTest>();
}

}  // namespace jigsaw::inline features
