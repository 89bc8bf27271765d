// The services orvix-vendorsim serves: one line each, with the service's own files beside this one.
#include "bridges/vendorsim/QuillonService.h"
#include "bridges/vendorsim/TessaroService.h"
#include "bridges/vendorsim/VendorSim.h"

void RegisterVendorServices(CVendorSim& sim)
{
    sim.AddService(Loopback::TessaroService, std::make_unique<CTessaroService>(sim.Options()));
    sim.AddService(Loopback::QuillonService, std::make_unique<CQuillonService>(sim.Options()));
}
