// A small map drawn as rows of letters, with the sample world's shader and map images beside it, and the graphics
// object on the recording device or, for pictures, on a headless OpenGL device.
#pragma once

#include "../map/MapFixture.h"

#include "MapGraphics.h"
#include "maprender/MapTextureSet.h"
#include "rules/DirectorySettings.h"

#include <filesystem>
#include <memory>
#include <string>

class CMapScreenFixture : public CMapFixture
{
protected:
	static constexpr int SCREEN_SIZE = CMapGraphics::SCREEN_SIZE;

	void TearDown() override
	{
		m_Screen.reset();
		CDirectorySettings::DestroyInstance();
		CMapFixture::TearDown();
	}

	// A map of one province per 8 x 8 cell: letters a, b, c ... row by row; square unless a height is given.
	static Rows Cells(int width, int height = 0)
	{
		height = height > 0 ? height : width;
		Rows rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), 'a'));
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = static_cast<char>('a' + (y / 8 * (width / 8) + x / 8) % 26);
		return rows;
	}

	// The map's files, the terrain painted as its rows give it, the heights as theirs in digits of 20 (5 is the
	// height 100 of every other map, just above the water), and the sample world's shader and images.
	CMap& LoadMap(const Rows& provinces, const Rows& terrain = Rows(), const std::string& extraKeys = "", const Rows& heights = Rows())
	{
		WriteMap(provinces, "", extraKeys);
		if (!terrain.empty())
			WritePicture("terrain.bmp", terrain, 8, [](char c) { return c - '0'; });
		if (!heights.empty())
			WritePicture("heightmap.bmp", heights, 8, [](char c) { return (c - '0') * 20; });
		const std::filesystem::path data(TALVORA_DATA_DIR);
		std::filesystem::create_directories(m_Program.Path() / "map/terrain");
		std::filesystem::create_directories(m_Program.Path() / "gfx/FX");
		for (const char* effect : {"zelmap.fx", "tree.fx", "river.fx", "posteffect.fx"})
			std::filesystem::copy_file(data / "gfx/FX" / effect, m_Program.Path() / "gfx/FX" / effect);
		for (int slot = 0; slot < CMapTextureSet::SLOT_COUNT; ++slot)
		{
			const std::string name = CMapTextureSet::GetFileName(slot);
			std::filesystem::copy_file(data / ("map" + name), m_Program.Path() / ("map" + name));
		}
		return Load();
	}

	void UseRecordingDevice()
	{
		m_Screen->UseRecordingDevice();
		m_Graphics = &m_Screen->Graphics();
	}

	// False, with the reason, where there is no OpenGL without a display.
	bool UseHeadlessDevice(std::string& error)
	{
		if (!m_Screen->UseHeadlessDevice(error))
			return false;
		m_Graphics = &m_Screen->Graphics();
		return true;
	}

	CRecordingRenderDevice& Recording() { return m_Screen->Recording(); }

	std::unique_ptr<CMapGraphics> m_Screen = std::make_unique<CMapGraphics>();
	CGraphics* m_Graphics = nullptr;
};
