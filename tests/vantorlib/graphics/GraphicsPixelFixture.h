// The fixture of pixel tests that draw through the graphics object: one of 256 x 256 pixels on headless OpenGL with
// the sample gfx folder mounted, skipped with its reason where there is no OpenGL.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "GfxFolder.h"
#include "HeadlessDevice.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"

class CGraphicsPixelFixture : public ::testing::Test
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
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
	}

	void TearDown() override
	{
		m_Graphics.reset();
		DestroyRenderSystem();
	}

	CRenderDevice& Device() { return *m_Graphics->GetDevice(); }
	CPixelImage ReadBack() { return ReadBackTarget(Device()); }

	CGfxFolder m_Folder;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
};
