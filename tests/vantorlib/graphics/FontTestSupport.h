// Fonts for tests: a face of fixed widths with small square glyphs, a device that keeps where glyphs and background cells were drawn, and fonts read from a block.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "graphics/FontEngine.h"
#include "graphics/FontFace.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/SystemFont.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

// Letters 7 pixels wide, blanks 3, the byte 0x01 -20; lines of the height; every letter a 2 x 2 square.
class CFixedWidthFace : public CFontFace
{
public:
	explicit CFixedWidthFace(int height) : m_Height(height) {}
	int GetAscent() const override { return m_Height - 2; }
	int GetLineHeight() const override { return m_Height; }
	int GetAdvance(char32_t character) override
	{
		if (character == U'\x01')
			return -20;
		if (character == U' ')
			return 3;
		return character < U' ' ? 0 : 7;
	}
	SGlyphBitmap RenderGlyph(char32_t character) override
	{
		if (character <= U' ')
			return {};
		return SGlyphBitmap{2, 2, 0, 2, std::vector<uint8_t>(4, 255)};
	}

private:
	int m_Height;
};

class CFixedWidthEngine : public CFontEngine
{
public:
	std::unique_ptr<CFontFace> OpenFace(const std::string&, int pixelHeight) override { return std::make_unique<CFixedWidthFace>(pixelHeight); }
};

// Keeps the first corner of each glyph quad (pre-transformed vertices) and the vertices of each background draw.
class CGlyphCaptureDevice : public CRecordingRenderDevice
{
public:
	struct SBackgroundVertex
	{
		float x, y, z, u, v;
	};

	explicit CGlyphCaptureDevice(uint32_t width = 640, uint32_t height = 480) : CRecordingRenderDevice(Parameters(width, height)) {}

	RenderResult DrawPrimitiveUP(EPrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override
	{
		const auto* floats = static_cast<const float*>(vertices);
		if (stride == 28)
			for (uint32_t quad = 0; quad < primitiveCount / 2; ++quad)
				m_GlyphCorners.push_back({floats[quad * 42], floats[quad * 42 + 1]});
		if (stride == 20)
		{
			const auto* cells = static_cast<const SBackgroundVertex*>(vertices);
			m_Background.assign(cells, cells + primitiveCount * 3);
		}
		return CRecordingRenderDevice::DrawPrimitiveUP(type, primitiveCount, vertices, stride);
	}

	std::vector<std::pair<float, float>> m_GlyphCorners;
	std::vector<SBackgroundVertex> m_Background;

private:
	static SPresentParameters Parameters(uint32_t width, uint32_t height)
	{
		SPresentParameters parameters;
		parameters.backBufferWidth = width;
		parameters.backBufferHeight = height;
		return parameters;
	}
};

// A system font of the device read from the statements of a "font" block.
inline std::unique_ptr<CSystemFont> ReadSystemFont(CRenderDevice* device, const std::string& block)
{
	auto font = std::make_unique<CSystemFont>(device);
	auto* file = new CMemoryFile(new CByteBuffer(block.data(), block.size()), false, FILE_TEXT, true);
	CScriptReader reader(new CTextLexer(file, true), "test.gfx", true);
	font->Read(reader);
	return font;
}
