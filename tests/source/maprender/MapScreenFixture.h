// A small map drawn as rows of letters, with the sample world's shader and map images beside it, and the graphics
// object on the recording device or, for pictures, on a headless OpenGL device.
#pragma once

#include "../map/MapFixture.h"

#include "HeadlessDevice.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderSystem.h"
#include "maprender/MapTextureSet.h"
#include "platform/GlRenderSystem.h"
#include "rules/DirectorySettings.h"
#include "script/GraphicsSettings.h"

#include <filesystem>
#include <memory>
#include <string>

class CMapScreenFixture : public CMapFixture
{
protected:
	static constexpr int SCREEN_SIZE = 256;

	void TearDown() override
	{
		m_Graphics.reset();
		if (m_SystemInstalled)
			DestroyRenderSystem();
		CDirectorySettings::DestroyInstance();
		CMapFixture::TearDown();
	}

	// A square map of one province per 8 x 8 cell: letters a, b, c ... row by row.
	static Rows Cells(int side)
	{
		Rows rows(static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), 'a'));
		for (int y = 0; y < side; ++y)
			for (int x = 0; x < side; ++x)
				rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = static_cast<char>('a' + (y / 8 * (side / 8) + x / 8) % 26);
		return rows;
	}

	// The map's files, the terrain painted as its rows give it, and the sample world's shader and images.
	CMap& LoadMap(const Rows& provinces, const Rows& terrain = Rows(), const std::string& extraKeys = "")
	{
		WriteMap(provinces, "", extraKeys);
		if (!terrain.empty())
			WritePicture("terrain.bmp", terrain, 8, [](char c) { return c - '0'; });
		const std::filesystem::path data(TALVORA_DATA_DIR);
		std::filesystem::create_directories(m_Program.Path() / "map/terrain");
		std::filesystem::create_directories(m_Program.Path() / "gfx/FX");
		std::filesystem::copy_file(data / "gfx/FX/zelmap.fx", m_Program.Path() / "gfx/FX/zelmap.fx");
		for (int slot = 0; slot < CMapTextureSet::SLOT_COUNT; ++slot)
		{
			const std::string name = CMapTextureSet::GetFileName(slot);
			std::filesystem::copy_file(data / ("map" + name), m_Program.Path() / ("map" + name));
		}
		return Load();
	}

	void UseRecordingDevice()
	{
		SetRenderSystem(new CRecordingRenderSystem());
		m_SystemInstalled = true;
		MakeGraphics();
	}

	// False, with the reason, where there is no OpenGL without a display.
	bool UseHeadlessDevice(std::string& error)
	{
		UseSoftwareRasteriser();
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
			return false;
		SetRenderSystem(system.release());
		m_SystemInstalled = true;
		MakeGraphics();
		return true;
	}

	CRecordingRenderDevice& Recording() { return *dynamic_cast<CRecordingRenderDevice*>(m_Graphics->GetDevice()); }

	std::unique_ptr<CGraphics> m_Graphics;

private:
	void MakeGraphics()
	{
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(SCREEN_SIZE, SCREEN_SIZE);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
	}

	CGraphicsSettings m_Settings;
	bool m_SystemInstalled = false;
};
