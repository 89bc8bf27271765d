// The services orvix-vendorsim serves: one line each, with the service's own files beside this one.
#include "bridges/vendorsim/QuillonService.h"
#include "bridges/vendorsim/VendorSim.h"

void RegisterVendorServices(CVendorSim& sim)
{
    // Tessaro's service ('T') and Quillon's ('Q') are registered here.
    sim.AddService(Loopback::QuillonService, std::make_unique<CQuillonService>(sim.Options()));
    (void)sim;
}
