// The tutorial drawn on headless OpenGL over the front end: the chapter list with the first chapter chosen, and the
// first page of the first chapter.

#include "FrontEndFixture.h"

#include "PixelImage.h"
#include "application/GameDatabases.h"
#include "frontend/Tutorial.h"
#include "frontend/TutorialChapter.h"
#include "frontend/TutorialChapterEntry.h"
#include "frontend/TutorialChapterScreen.h"
#include "frontend/TutorialPage.h"
#include "network/GameInfo.h"
#include "network/Session.h"

namespace
{
// Compares what the graphics device has drawn with stored reference pictures. SetUp loads the
// databases, makes the game state and the session and installs the chapter screen before it starts
// the front end and lets it slide in. Each test then brings up one view, draws it and reads the
// picture back.
class TutorialPixelTest : public CFrontEndFixture
{
protected:
	void SetUp() override
	{
		SetUpFrontEnd(true);
		// The front end's set-up can skip the test as well as fail it, and neither leaves this
		// function by itself.
		if (IsSkipped() || HasFatalFailure())
			return;
		LoadGameDatabases();
		InitGameState();
		m_Application->SetSession(std::make_unique<CSession>(CGameInfo("InitialSession", "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL)));
		CTutorialChapterScreen::Install();
		Start();
		SlideIn();
	}
	void TearDown() override
	{
		// Released first, while the front end and the databases it was made over still exist.
		m_Tutorial.reset();
		CFrontEndFixture::TearDown();
		DestroyGameDatabases();
	}

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }
	CPixelImage Picture() { return ReadBackTarget(*m_Application->GetGraphics()->GetDevice()); }

	std::unique_ptr<CTutorial> m_Tutorial;
};
}

TEST_F(TutorialPixelTest, TheChapterListWithTheFirstChapterChosen)
{
	ClickMenu("tutorial_button");
	auto& screen = dynamic_cast<CTutorialChapterScreen&>(*m_Idler->GetPanel(CFrontEndIdler::PANEL_TUTORIAL));
	Click(dynamic_cast<CGuiButton*>(screen.GetEntries().front()->GetButton()));
	Frame();
	EXPECT_TRUE(MatchesReference(Picture(), Reference("tutorial_chapters.png")));
}

TEST_F(TutorialPixelTest, TheFirstPageOfTheFirstChapter)
{
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_TUTORIAL);
	m_Idler->GetPanel(CFrontEndIdler::PANEL_TUTORIAL)->Close();
	m_Tutorial = std::make_unique<CTutorial>();
	CTutorialPage* page = m_Tutorial->GetChapter(1)->FindPage(1);
	ASSERT_NE(page, nullptr);
	page->Show();
	Frame();
	Frame();
	EXPECT_TRUE(MatchesReference(Picture(), Reference("tutorial_page.png")));
}
