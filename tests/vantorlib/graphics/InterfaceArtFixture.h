// A graphics object on a recording render system whose device keeps the vertices drawn from memory, over a copy of the
// sample gfx folder: for tests of fonts, sprite types and the other interface gfx types.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "GfxFolder.h"
#include "core/ByteBuffer.h"
#include "core/LogChannels.h"
#include "core/MemoryFile.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/RecordingRenderSystem.h"
#include "script/GraphicsSettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

// Keeps the vertices of every draw from memory, by stride, and counts the draws from vertex buffers.
class CVertexCaptureDevice : public CRecordingRenderDevice
{
public:
	struct SDraw
	{
		uint32_t stride = 0;
		std::vector<uint8_t> bytes;
	};

	using CRecordingRenderDevice::CRecordingRenderDevice;

	RenderResult DrawPrimitiveUP(EPrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override
	{
		const uint32_t count = type == PRIMITIVE_TRIANGLELIST ? primitiveCount * 3 : type == PRIMITIVE_LINESTRIP ? primitiveCount + 1 : primitiveCount + 2;
		const auto* bytes = static_cast<const uint8_t*>(vertices);
		m_Draws.push_back(SDraw{stride, std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(count) * stride)});
		return CRecordingRenderDevice::DrawPrimitiveUP(type, primitiveCount, vertices, stride);
	}

	RenderResult DrawPrimitive(EPrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override
	{
		++m_BufferDraws;
		return CRecordingRenderDevice::DrawPrimitive(type, startVertex, primitiveCount);
	}

	// The vertices of the draws of that stride, as records of type T.
	template <class T>
	std::vector<T> VerticesOf(uint32_t stride) const
	{
		std::vector<T> out;
		for (const SDraw& draw : m_Draws)
			if (draw.stride == stride)
				for (size_t at = 0; at + sizeof(T) <= draw.bytes.size(); at += stride)
				{
					T vertex;
					std::memcpy(&vertex, draw.bytes.data() + at, sizeof(T));
					out.push_back(vertex);
				}
		return out;
	}

	std::vector<SDraw> m_Draws;
	int m_BufferDraws = 0;
};

class CVertexCaptureSystem : public CRecordingRenderSystem
{
public:
	RenderResult CreateDevice(uint32_t, EDeviceType, uint32_t, const SPresentParameters& parameters, std::unique_ptr<CRenderDevice>& device) override
	{
		device = std::make_unique<CVertexCaptureDevice>(parameters, GetLog());
		return RESULT_OK;
	}
};

class CInterfaceArtFixture : public ::testing::Test
{
protected:
	static constexpr int SCREEN_WIDTH = 640;
	static constexpr int SCREEN_HEIGHT = 480;

	void SetUp() override
	{
		ASSERT_TRUE(m_Folder.IsStarted());
		SetRenderSystem(new CVertexCaptureSystem());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
	}

	void TearDown() override
	{
		m_Graphics.reset();
		DestroyRenderSystem();
	}

	// Reads the text as the statements of a ".gfx" file.
	void ReadGfx(const std::string& text)
	{
		auto* file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
		CScriptReader reader(new CTextLexer(file, true), "test.gfx", true);
		m_Graphics->Read(reader);
	}

	// How many lines on the engine's error channel start with the text.
	size_t LinesStartingWith(const std::string& start) const
	{
		size_t count = 0;
		for (const std::string& line : m_Log.On(LOG_VANTOR_ERROR))
			count += line.rfind(start, 0) == 0 ? 1 : 0;
		return count;
	}

	CVertexCaptureDevice& Device() { return *static_cast<CVertexCaptureDevice*>(m_Graphics->GetDevice()); }

	CCapturedLog m_Log;
	CGfxFolder m_Folder;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
};
