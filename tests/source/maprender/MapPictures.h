// What the map's pixel tests share: the camera settled over a point, and one frame of the map drawn and read back.
#pragma once

#include "HeadlessDevice.h"
#include "PixelImage.h"

#include "core/InputEvent.h"
#include "graphics/RenderDevice.h"
#include "map/SeasonSettings.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"

#include <gtest/gtest.h>

#include <vector>

// The camera sent over the point at that height, settled where it was sent.
inline void SettleCameraOver(CMapCamera& camera, float x, float height, float z)
{
	camera.CenterOn(SVector3{x, height, z});
	std::vector<CInputEvent> none;
	camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
}

// A frame of the map in the map mode with the colours it holds, read back from the device; a changed season has the
// renderer take the season's colours again.
inline CPixelImage DrawMapFrame(CGraphicalMap& map, CRenderDevice& device, int mode, bool seasonChanged)
{
	device.BeginScene();
	device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
	bool fog = false;
	EXPECT_TRUE(map.Update(seasonChanged, fog));
	map.Draw(mode, 0.0f, 0.0f);
	map.DrawSkyAndPostEffects();
	device.EndScene();
	return ReadBackTarget(device);
}

// A frame of the map in the map mode with the season's colours, read back from the device.
inline CPixelImage DrawMapPicture(CGraphicalMap& map, CRenderDevice& device, const CSeasonSettings& season, int mode)
{
	EXPECT_TRUE(map.SetProvinceColorMode(mode));
	map.ApplySeasonColors(season, false, mode);
	return DrawMapFrame(map, device, mode, true);
}
