// The ledger of a game of FRA played for a year from 1805.3.4, drawn on headless OpenGL with the real in-game
// screen: clicks open it from the menu bar, switch to the economy page with its graph, open FRA's detail from its
// row, go back, and open the coalitions page; each of the three is compared with its reference picture.

#include "../../application/InGameFixture.h"

#include "HeadlessDevice.h"
#include "PixelImage.h"
#include "TestFonts.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "PointerMouse.h"
#include "graphics/Graphics.h"
#include "country/Country.h"
#include "dialogs/LedgerInterface.h"
#include "panels/InGamePanels.h"
#include "graphics/FontEngine.h"
#include "gui/FixedWindow.h"
#include "platform/GlRenderSystem.h"
#include "warviews/InGameWarViews.h"

namespace
{
class LedgerYearGame : public InGameIdlerTest
{
protected:
	// The ledger window's size on the screen; its corner is where it opened, below the rows of alert icons.
	static constexpr int LEDGER_WIDTH = 784;
	static constexpr int LEDGER_HEIGHT = 556;

	LedgerYearGame()
	{
		m_ScreenWidth = 1024;
		m_ScreenHeight = 768;
	}

	CRenderSystem* MakeRenderSystem() override
	{
		UseSoftwareRasteriser();
		SetFontEngine(NewTestFontEngine());
		std::string error;
		return CGlRenderSystem::CreateSurfaceless(error).release();
	}

	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		// The welcome hint would show through the ledger's frame; the year runs on under the player's events.
		dynamic_cast<CSettings&>(*GetSystemSettings()).SetHints(false);
		GetSystemSettings()->SetPauseOnEvent(false);
		CInGameWarViews::Install();
		m_Mouse = GivePointerMouse(*m_Application);
	}

	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
		SetFontEngine(nullptr);
	}

	// A press and a release of the left button at the point, a frame each, and a frame after.
	void ClickAt(int x, int y)
	{
		m_Mouse->m_At = SPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
		Frames(1);
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			CInputEvent event;
			event.InitMouseButton(m_Mouse, action, CInputEvent::BUTTON_LEFT);
			m_Idler->QueueInputEvent(event);
			Frames(1);
		}
		Frames(1);
	}

	// A point of the ledger window, counted from its corner.
	void ClickInLedger(int x, int y) { ClickAt(LedgerCorner().x + x, LedgerCorner().y + y); }

	// The top tab of the index (five a row), clicked a little inside its corner.
	void ClickTab(int index) { ClickInLedger(20 + index % 5 * 148 + 30, 46 + index / 5 * 30 + 10); }

	// The part of the ledger window from the corner, of the size; the whole window without them.
	CPixelImage LedgerPicture(int left = 0, int top = 0, int width = LEDGER_WIDTH, int height = LEDGER_HEIGHT)
	{
		Frames(1);
		const CPixelImage screen = ReadBackTarget(*m_Application->GetGraphics()->GetDevice());
		const SPoint corner = LedgerCorner();
		CPixelImage part(width, height);
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				part.SetPixel(x, y, screen.GetPixel(corner.x + left + x, corner.y + top + y));
		return part;
	}

	CInGamePanels& Panels() { return dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()); }
	CLedgerInterface& Ledger() { return *Panels().GetLedger(); }
	SPoint LedgerCorner() { return Ledger().GetWindow()->GetPosition(); }

	CPointerMouse* m_Mouse = nullptr;
};
}

TEST_F(LedgerYearGame, AYearOnTheGraphTheCountryDetailAndTheCoalitionsAreShown)
{
	Start();
	m_State->SetSpeed(CGameState::MAX_SPEED);
	const CDate end = CDate::FromString("1806.3.4");
	for (int frame = 0; frame < 20000 && m_State->GetDate() < end; ++frame)
		Frames(1);
	ASSERT_GE(m_State->GetDate(), end);
	// The year's event windows would show through the ledger's frame: they are put away unanswered.
	m_Idler->DeletePopups();
	// The menu bar's ledger button pauses the game and opens the ledger.
	ClickAt(82, 14);
	ASSERT_TRUE(Ledger().IsVisible());
	ClickTab(3);
	ASSERT_EQ(Ledger().GetCurrentPage(), Ledger().GetCatalogue().EconomyPage);
	const CLedgerBox& graph = Ledger().GetCurrentPageRecord().Boxes.back();
	EXPECT_EQ(graph.PointCount, 12) << "a point for every month that ended";
	// The graph box under the table: its options, chart, labels and legend.
	EXPECT_TRUE(MatchesReference(LedgerPicture(20, 328, 728, 180), TEST_DATA_DIR "/ledger_year_economy_graph.png"));
	// A click on the first row of the table opens that country's detail.
	const CCountryTag first = Ledger().GetBoxRows(0).front().FindCountry()->GetTag();
	ClickInLedger(20 + 300, 148 + 30 + 10);
	ASSERT_EQ(Ledger().GetCurrentPage(), Ledger().GetCatalogue().CountryDetailPage);
	EXPECT_EQ(Ledger().GetSelectedCountry(), first);
	EXPECT_TRUE(MatchesReference(LedgerPicture(), TEST_DATA_DIR "/ledger_year_country_detail.png"));
	ClickInLedger(20 + 40, 516 + 8);
	ASSERT_EQ(Ledger().GetCurrentPage(), Ledger().GetCatalogue().EconomyPage);
	ClickTab(6);
	ASSERT_EQ(Ledger().GetCurrentPage(), Ledger().GetCatalogue().CoalitionsPage);
	EXPECT_TRUE(MatchesReference(LedgerPicture(), TEST_DATA_DIR "/ledger_year_coalitions.png"));
}
