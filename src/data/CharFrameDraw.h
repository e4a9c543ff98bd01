// Drawing a composed character frame: its grids, head and held weapon.
#pragma once

struct CharDrawRequest;
struct DrawPatInfo;

// Draws the request's frame at info's anchor, facing and vertical flip, the
// grids from the request's sheet through info's colour table.
void DrawCharFrameRequest(const DrawPatInfo& info, const CharDrawRequest& request);
