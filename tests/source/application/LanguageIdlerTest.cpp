// The language choice of the first start: which languages it lists, how it looks, and what a click on a flag stores.
#include "InterfaceScreenFixture.h"

#include "application/GameApplication.h"
#include "application/LanguageIdler.h"
#include "core/InputEvent.h"
#include "PointerMouse.h"
#include "core/NullSystemInterface.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "script/GuiSettings.h"
#include "rules/Settings.h"
#include "script/SystemSettings.h"

namespace
{
class LanguageIdlerTest : public CInterfaceScreenFixture
{
protected:
	void SetUp() override
	{
		CInterfaceScreenFixture::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		// The game's settings, as the map camera reads them.
		SetSystemSettings(new CSettings);
		GetSystemSettings()->LoadDefaults("settings.txt");
	}

	void TearDown() override
	{
		m_Idler.reset();
		m_Application.reset();
		SetSystemSettings(nullptr);
		CInterfaceScreenFixture::TearDown();
	}

	CLanguageIdler& MakeIdler()
	{
		// The start-up has drawn load-screen frames before the choice is made.
		m_Graphics->PresentInterface();
		m_Application = std::make_unique<CGameApplication>(&m_System);
		m_Idler = std::make_unique<CLanguageIdler>(*m_Manager, *m_Application);
		m_Idler->SetInputDevices(&m_Mouse, nullptr);
		return *m_Idler;
	}

	// One frame with a left button action at the point.
	void Press(SPoint at, int action)
	{
		m_Mouse.m_At = at;
		CInputEvent event;
		event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
		m_Idler->QueueInputEvent(event);
		m_Idler->Frame(true);
	}

	CNullSystemInterface m_System;
	CPointerMouse m_Mouse;
	std::unique_ptr<CGameApplication> m_Application;
	std::unique_ptr<CLanguageIdler> m_Idler;
};

TEST_F(LanguageIdlerTest, SupportedLanguagesAreListedInColumnOrder)
{
	struct
	{
		std::vector<std::string> keys;
		std::vector<int> listed;
		bool pending;
	} cases[] = {
		{{"GERMAN_SUPPORTED", "ENGLISH_SUPPORTED"}, {1, 3}, true},
		{{"CODE_SUPPORTED"}, {0}, true},
		{{"FINNISH_SUPPORTED", "SPANISH_SUPPORTED", "POLISH_SUPPORTED"}, {4, 5, 13}, true},
		{{}, {}, false},
	};
	for (const auto& c : cases)
	{
		std::vector<std::pair<std::string, std::string>> rows;
		for (const std::string& key : c.keys)
			rows.emplace_back(key, "yes");
		UseScreenTexts(rows);
		GetSystemSettings()->GetGui().SetLanguage(3);
		CLanguageIdler& idler = MakeIdler();
		EXPECT_EQ(idler.GetListedLanguages(), c.listed) << c.keys.size() << " keys";
		EXPECT_EQ(m_Application->IsLanguageSelectionPending(), c.pending);
		// Without any supported language English holds for this run, and the question comes again next time.
		EXPECT_EQ(GetSystemSettings()->GetGui().GetLanguage(), c.pending ? 3 : CLanguageIdler::ENGLISH);
		EXPECT_FALSE(GetSystemSettings()->GetGui().HasSetLanguage());
		m_Idler.reset();
		SetTextDatabase(nullptr);
	}
}

// The cards stand side by side in rows as wide as the list allows, each row centred on the screen.
TEST_F(LanguageIdlerTest, TheCardsStandInCentredRows)
{
	UseScreenTexts({{"ENGLISH_SUPPORTED", "yes"}, {"FRENCH_SUPPORTED", "yes"}, {"GERMAN_SUPPORTED", "yes"}, {"POLISH_SUPPORTED", "yes"}});
	CLanguageIdler& idler = MakeIdler();
	idler.Init();
	idler.Frame(true);
	std::vector<SPoint> at;
	for (int language = 1; language <= 4; ++language)
	{
		auto* flag = dynamic_cast<CIcon*>(idler.GetFlag(language));
		ASSERT_NE(flag, nullptr) << language;
		at.push_back(flag->GetScreenPosition());
	}
	const int card = 256;
	// Three cards fill the first row of the list, 768 wide; the fourth stands alone in the middle of the next.
	EXPECT_EQ(at[1], (SPoint{at[0].x + card, at[0].y}));
	EXPECT_EQ(at[2], (SPoint{at[0].x + 2 * card, at[0].y}));
	EXPECT_EQ(at[0].x + 3 * card / 2, SCREEN_WIDTH / 2);
	EXPECT_EQ(at[3], (SPoint{at[1].x, at[0].y + 184}));
	m_Idler.reset();
	SetTextDatabase(nullptr);

	UseScreenTexts({{"ENGLISH_SUPPORTED", "yes"}});
	CLanguageIdler& single = MakeIdler();
	single.Init();
	single.Frame(true);
	auto* alone = dynamic_cast<CIcon*>(single.GetFlag(1));
	ASSERT_NE(alone, nullptr);
	EXPECT_EQ(alone->GetScreenPosition().x + card / 2, SCREEN_WIDTH / 2);
}

TEST_F(LanguageIdlerTest, AClickOnAFlagStoresTheLanguage)
{
	UseScreenTexts({{"GERMAN_SUPPORTED", "Deutsch"}, {"ENGLISH_SUPPORTED", "English"}});
	CLanguageIdler& idler = MakeIdler();
	idler.Init();
	idler.Frame(true);
	EXPECT_TRUE(MatchesReference(ReadBackTarget(Device()), ReferencePath("language_screen.png")));

	auto* flag = dynamic_cast<CIcon*>(idler.GetFlag(3));
	ASSERT_NE(flag, nullptr);
	const SPoint at{flag->GetScreenPosition().x + 20, flag->GetScreenPosition().y + 12};
	Press(at, CInputEvent::ACTION_PRESSED);
	Press(at, CInputEvent::ACTION_RELEASED);
	EXPECT_FALSE(m_Application->IsLanguageSelectionPending());
	EXPECT_EQ(GetSystemSettings()->GetGui().GetLanguage(), 3);
	EXPECT_TRUE(GetSystemSettings()->GetGui().HasSetLanguage());
	const std::string written = ReadTreeFile("settings.txt");
	EXPECT_NE(written.find("language=l_german"), std::string::npos) << written;
	EXPECT_NE(written.find("has_set_language=yes"), std::string::npos) << written;

	idler.Leave();
	EXPECT_EQ(idler.GetWindow(), nullptr);
	idler.Leave();
}
}
