// The game graphics object on a headless OpenGL device of 256 x 256 pixels, over a copy of the sample gfx folder;
// skipped with its reason where there is no OpenGL.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../vantorlib/graphics/GfxFolder.h"
#include "HeadlessDevice.h"
#include "core/VfsFile.h"
#include "maprender/GameGraphics.h"
#include "platform/GlRenderSystem.h"
#include "rules/DirectorySettings.h"
#include "script/GraphicsSettings.h"

class CGameGraphicsFixture : public ::testing::Test
{
protected:
	static constexpr int SIZE = 256;

	void SetUp() override
	{
		ASSERT_TRUE(m_Folder.IsStarted());
		UseSoftwareRasteriser();
		std::string error;
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
			GTEST_SKIP() << "No headless OpenGL: " << error;
		SetRenderSystem(system.release());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(SIZE, SIZE);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
	}

	void TearDown() override
	{
		m_Graphics.reset();
		DestroyRenderSystem();
		CDirectorySettings::DestroyInstance();
	}

	// The bytes of a file of the file tree.
	static std::string ReadTreeFile(const std::string& path)
	{
		CVfsFile file(path, FILE_BINARY, false, "rb");
		std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
		file.Read(bytes.data(), static_cast<int32_t>(bytes.size()));
		return bytes;
	}

	CRenderDevice& Device() { return *m_Graphics->GetDevice(); }

	CGfxFolder m_Folder;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
};
