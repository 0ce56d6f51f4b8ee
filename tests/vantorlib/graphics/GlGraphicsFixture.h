// The pixel fixture of interface drawing: the graphics object on headless OpenGL with the packaged fonts drawn by
// FreeType, and ".gfx" statements read from text. Skipped where there is no OpenGL.
#pragma once

#include <string>

#include "GraphicsPixelFixture.h"
#include "TestFonts.h"
#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

class CGlGraphicsFixture : public CGraphicsPixelFixture
{
protected:
	// Derived fixtures go on only when neither skipped nor failed.
	void SetUp() override
	{
		SetFontEngine(NewTestFontEngine());
		CGraphicsPixelFixture::SetUp();
		if (IsReady())
			ASSERT_EQ(m_Graphics->GetScreenWidth(), SIZE);
	}

	void TearDown() override
	{
		CGraphicsPixelFixture::TearDown();
		SetFontEngine(nullptr);
	}

	bool IsReady() const { return !IsSkipped() && !HasFailure(); }

	// Reads the text as the statements of a ".gfx" file.
	void ReadGfx(const std::string& text)
	{
		auto* file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
		CScriptReader reader(new CTextLexer(file, true), "test.gfx", true);
		m_Graphics->Read(reader);
	}
};
