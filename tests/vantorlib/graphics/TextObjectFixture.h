// A graphics object on a recording device with the sample gfx folder, fonts of fixed widths and the text gfx types read from a ".gfx" text.
#pragma once

#include "FontTestSupport.h"
#include "GfxFolder.h"
#include "GraphicsFixture.h"

#include "graphics/GfxTypeFactory.h"
#include "graphics/PanelType.h"
#include "graphics/TextSpriteType.h"
#include "script/Keywords.h"

#include <string>

class CTextObjectFixture : public CGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGraphicsFixture::SetUp();
		SetFontEngine(new CFixedWidthEngine());
		CGfxTypeFactory::Register(KEYWORD_FONT, CSystemFont::Make);
		CGfxTypeFactory::Register(KEYWORD_TEXTSPRITETYPE, CTextSpriteType::Make);
		CGfxTypeFactory::Register(KEYWORD_PANELTYPE, CPanelType::Make);
		MakeGraphics();
		ReadGfx("fonts = { font = { name = \"test\" fontName = \"Any\" height = 16 } }");
	}
	void TearDown() override
	{
		CGraphicsFixture::TearDown();
		SetFontEngine(nullptr);
	}

	void ReadGfx(const std::string& text) { m_Graphics->Read(*ReaderOf(text)); }
	CTextureManager& Textures() { return m_Graphics->GetTextureManager(); }

	CGfxFolder m_Folder;
};
