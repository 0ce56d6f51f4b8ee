// The game graphics object on a headless OpenGL screen of 512 x 384 pixels with the sample interface: the fonts
// drawn by FreeType, the ".gfx" art and the ".gui" types read. Skipped where there is no OpenGL.
#pragma once

#include "../maprender/GameGraphicsFixture.h"

#include "PixelImage.h"
#include "TestFonts.h"
#include "gui/GuiManager.h"
#include "gui/GuiStartUp.h"
#include "script/TextDatabase.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A localisation of the keys and their texts, the same in every language.
inline void UseScreenTexts(const std::vector<std::pair<std::string, std::string>>& rows)
{
	std::string table;
	for (const auto& [key, text] : rows)
		table += key + ";" + text + ";x\n";
	CTextDatabase::Create(std::string_view(table), 1);
}

class CInterfaceScreenFixture : public CGameGraphicsFixture
{
protected:
	static constexpr int SCREEN_WIDTH = 512;
	static constexpr int SCREEN_HEIGHT = 384;

	void SetUp() override
	{
		CGameGraphicsFixture::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		m_Graphics.reset();
		SetFontEngine(NewTestFontEngine());
		m_Settings.SetSize(SCREEN_WIDTH, SCREEN_HEIGHT);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
		std::filesystem::copy(TALVORA_DATA_DIR "/interface", "interface");
		RegisterGuiTypes();
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/game.gfx"));
		m_Graphics->LoadAllTypes();
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		for (const char* file : {"interface/loadscreen.gui", "interface/language.gui"})
			ASSERT_TRUE(m_Manager->ReadFile(file));
		m_Manager->ResolveTypes();
	}

	void TearDown() override
	{
		m_Manager.reset();
		SetTextDatabase(nullptr);
		CGameGraphicsFixture::TearDown();
		SetFontEngine(nullptr);
	}

	static std::string ReferencePath(const std::string& name) { return TALVORA_SOURCE_DIR "/tests/source/application/data/" + name; }

	std::unique_ptr<CGuiManager> m_Manager;
};
