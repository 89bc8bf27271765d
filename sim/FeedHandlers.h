#pragma once
// Quote server: the feed keys it serves, announced to each identified client.
class SimConnection;

void AnnounceFeedKeys(SimConnection& conn);
