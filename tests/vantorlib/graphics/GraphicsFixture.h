// A graphics object on a recording render system, with the settings it starts from and the lines it logs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "core/ByteBuffer.h"
#include "core/LogChannels.h"
#include "core/MemoryFile.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderWindow.h"
#include "script/GraphicsSettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

// A main window that notes where it is placed.
class CPlacedWindow : public CRenderWindow
{
public:
	void Place(int left, int top, int width, int height) override { m_Places.push_back({left, top, width, height}); }
	void Repaint() override { ++m_Repaints; }

	std::vector<SRect> m_Places;
	int m_Repaints = 0;
};

class CGraphicsFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		m_System = new CRecordingRenderSystem();
		SetRenderSystem(m_System);
		m_Settings.SetFullScreen(false);
		for (int samples = 2; samples <= 16; ++samples)
			GetMultisampleInfo(samples).supported = false;
	}

	void TearDown() override
	{
		m_Graphics.reset();
		for (int samples = 2; samples <= 16; ++samples)
			GetMultisampleInfo(samples).supported = false;
		DestroyRenderSystem();
	}

	// Reads the text as statements of the graphics settings' block.
	void ReadSettings(const std::string& text)
	{
		m_Settings.Read(*ReaderOf(text));
	}

	static std::unique_ptr<CScriptReader> ReaderOf(const std::string& text)
	{
		auto* file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
		return std::make_unique<CScriptReader>(new CTextLexer(file, true), "test.gfx", true);
	}

	CGraphics& MakeGraphics()
	{
		m_Graphics = std::make_unique<CGraphics>(&m_Window, m_Settings);
		return *m_Graphics;
	}

	// The texts logged on the channel that start with the text.
	std::vector<std::string> LinesStarting(uint32_t channel, const std::string& start) const
	{
		std::vector<std::string> found;
		for (const std::string& line : m_Log.On(channel))
			if (line.rfind(start, 0) == 0)
				found.push_back(line);
		return found;
	}

	CCapturedLog m_Log;
	CRecordingRenderSystem* m_System = nullptr;
	CGraphicsSettings m_Settings;
	CPlacedWindow m_Window;
	std::unique_ptr<CGraphics> m_Graphics;
};
