// A graphics object on a headless OpenGL system (Mesa's software rasteriser) over a copy of the sample gfx folder, with
// the system fonts drawn by FreeType: the fixture of the pixel tests of interface drawing. Skipped where there is no OpenGL.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GfxFolder.h"
#include "HeadlessDevice.h"
#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "platform/FreeTypeFontEngine.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

class CGlGraphicsFixture : public ::testing::Test
{
protected:
	static constexpr int PICTURE_SIZE = 256;

	// Derived fixtures go on only when neither skipped nor failed.
	void SetUp() override
	{
		UseSoftwareRasteriser();
		std::string error;
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
			GTEST_SKIP() << "No headless OpenGL: " << error;
		SetRenderSystem(system.release());
		SetFontEngine(new CFreeTypeFontEngine());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(PICTURE_SIZE, PICTURE_SIZE);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
		ASSERT_EQ(m_Graphics->GetScreenWidth(), PICTURE_SIZE);
	}

	void TearDown() override
	{
		m_Graphics.reset();
		SetFontEngine(nullptr);
		DestroyRenderSystem();
	}

	bool IsReady() const { return !IsSkipped() && !HasFailure(); }

	// Reads the text as the statements of a ".gfx" file.
	void ReadGfx(const std::string& text)
	{
		auto* file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
		CScriptReader reader(new CTextLexer(file, true), "test.gfx", true);
		m_Graphics->Read(reader);
	}

	CRenderDevice& Device() { return *m_Graphics->GetDevice(); }
	CPixelImage ReadBack() { return ReadBackTarget(Device()); }

	CGfxFolder m_Folder;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
};
