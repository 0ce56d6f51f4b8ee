// A host and a client in two processes play the sample world from 1805.3.4, the host's player leading FRA. On the
// host, "307" typed into the go-to box and Return move the map camera over province 307; a click on the row of FRA's
// line infantry in the right-click menu there recruits the brigade, whose construction then stands in the province
// on both machines, which stay in step.
#include "DialogLockstepFixture.h"
#include "../../application/LockstepPacer.h"
#include "../../application/LockstepVersion.h"
#include "../../gamestate/GameStateTestSupport.h"
#include "../../../vantorlib/network/EnetTestSupport.h"

#include "ChildProcess.h"
#include "application/IdlerMap.h"
#include "core/InputCodes.h"
#include "dialogs/GotoBox.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/RecruitEntry.h"
#include "graphics/TextInputWidget.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"
#include "map/Map.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "rules/Brigade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
const CDate GOTO_START = CDate::FromString("1805.3.4");
const CDate GOTO_ACT_DAY = CDate::FromString("1805.3.6");
const CDate GOTO_END = CDate::FromString("1805.3.12");
constexpr int GOTO_PROVINCE = 307;
const char* const GOTO_BRIGADE = "FRA_Line_Infantry_Brigade_1805";

// The constructions of the brigade standing in the province.
int32_t CountRecruits()
{
	int32_t count = 0;
	for (const auto& item : CGameState::GetInstance()->GetProvince(GOTO_PROVINCE)->GetConstructions())
		if (const auto* raised = dynamic_cast<const CMilitaryConstruction*>(item.get()))
			count += raised->GetBrigade()->GetName() == GOTO_BRIGADE ? 1 : 0;
	return count;
}

std::vector<int32_t> RunRecruitClient(uint16_t port, CLockstepPacer& pacer)
{
	CSession client(CGameInfo("client", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	CRecordingIdler idler(&client);
	CGameState& state = *CGameState::GetInstance();
	SeatLockstepPlayers(state, idler, "GBR");
	if (client.WaitForConnection(2.0) != 3 || !client.Connect(0))
		return {};
	client.Synchronize();
	RunUntil([&] { return state.GetDate() >= GOTO_END; }, [&] {
		client.Update();
		pacer.ClientReached(state.GetDate());
	}, 120.0);
	std::vector<int32_t> report{state.GetDate().GetHours(), state.IsOutOfSync() ? 1 : 0, CountRecruits()};
	const std::vector<int32_t>& list = state.GetChecksumList();
	report.insert(report.end(), list.begin(), list.end());
	return report;
}

class GotoRecruitLockstep : public CDialogLockstepFixture
{
protected:
	void SetUp() override
	{
		SetUpInterface(GOTO_START, "gotorecruit", {"core.gfx", "game.gfx", "provinceview.gfx", "buildunit.gfx", "frontend.gfx", "alerts.gfx",
			"core.gui", "scrollbars.gui", "provinceview.gui", "buildunit.gui", "countrymilitary.gui", "alerts.gui", "mapcontrols.gui"});
		if (HasFatalFailure())
			return;
		auto map = std::make_unique<CGraphicalMap>(*m_Graphics, *CMap::GetInstance());
		ASSERT_TRUE(map->Load(nullptr)) << map->GetError();
		m_Interface.ShowMap(std::move(map), 512, 384);
	}

	void TearDown() override
	{
		m_Interface.ShowMap(nullptr, 0, 0);
		CDialogLockstepFixture::TearDown();
	}

	// The text typed key by key into the go-to box's edit line, then Return, as the application hands keys on.
	static void TypeInGotoBox(CGotoBox& box, const std::string& text)
	{
		box.Open();
		auto* edit = dynamic_cast<CEditBox*>(box.GetWindow()->FindChild("goto_edit"));
		ASSERT_NE(edit, nullptr);
		for (const char c : text)
			edit->OnCharacter(static_cast<unsigned char>(c));
		box.Update();
		RouteTextInputKey(*edit, KEY_RETURN);
	}

	// The right-click menu of the province opened at a fixed place, and a click on the brigade's row.
	void RecruitFromMenu(CInGameDialogs& dialogs, CFixedWindow& menu)
	{
		ASSERT_TRUE(dialogs.FillRightClickMenu(menu, *CGameState::GetInstance()->GetProvince(GOTO_PROVINCE)));
		menu.SetPosition(SPoint{200, 150});
		InterfaceFrame(false);
		for (CWindowHandle* row : dynamic_cast<CListBox&>(*menu.Find(GUI_KIND_LISTBOX, "options")).GetRows())
			if (auto* recruit = dynamic_cast<CRecruitEntry*>(row); recruit != nullptr && recruit->GetBrigade().GetName() == GOTO_BRIGADE)
			{
				ASSERT_FALSE(recruit->GetButton()->IsDisabled());
				const SPoint button = recruit->GetButton()->GetScreenPosition();
				ClickAt(SPoint{button.x + 6, button.y + 6});
				ASSERT_TRUE(recruit->IsUsed()) << "the click missed the row";
				return;
			}
		FAIL() << "no row of " << GOTO_BRIGADE;
	}

	CIdler m_Interface;
};
}

TEST_F(GotoRecruitLockstep, TheGotoBoxMovesTheCameraAndARecruitmentFromTheMenuReachesBothMachines)
{
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
	// The game state holds this idler to the end: the dialogs, which reach it as they go, go first.
	CRecordingIdler idler(&host);
	CHostViewContext context(m_Interface, *m_Manager, host);
	CInGameDialogs dialogs(context);
	dialogs.CreateInGameWindows({.alerts = {}, .goTo = [this](int id) { m_Interface.GoToProvinceById(id); }, .clock = [] { return 0.0; }});
	CFixedWindow* menu = m_Manager->CreateWindow("rightClickMenu");
	ASSERT_NE(menu, nullptr);
	CGameState& state = *CGameState::GetInstance();
	CMapCamera& camera = m_Interface.GetShownMap()->GetCamera();
	// A player's view from the usual height, away from the province: from that height the camera can stand over
	// any land province without its view leaving the map.
	camera.PlaceOver(SVector3{static_cast<float>(CMap::GetInstance()->GetWidth()) / 2.0f, 250.0f,
		static_cast<float>(CMap::GetInstance()->GetHeight()) / 2.0f});
	const CPointF& over = state.GetProvince(GOTO_PROVINCE)->GetTemplate()->GetTextPosition();
	const auto distanceToProvince = [&] {
		return std::hypot(camera.GetDesiredTarget().x - over.GetX(), camera.GetDesiredTarget().z - over.GetY());
	};
	const int32_t before = CountRecruits();
	std::map<int32_t, std::vector<int32_t>> lists;
	bool seated = false;
	std::optional<float> distanceBefore;
	std::optional<float> distanceAfter;
	std::optional<CDate> recruited;
	std::optional<CDate> standing;
	CLockstepPacer pacer(GOTO_START, GOTO_END);
	const SChildResult result = RunChildProcess([&] { return RunRecruitClient(host.GetPort(), pacer); }, [&] {
		if (!seated)
		{
			SeatLockstepPlayers(state, idler, "FRA");
			seated = true;
		}
		pacer.PostDay(host, state);
		host.Update();
		if (!distanceBefore && state.GetDate() >= GOTO_ACT_DAY)
		{
			distanceBefore = distanceToProvince();
			TypeInGotoBox(*dialogs.GetGotoBox(), std::to_string(GOTO_PROVINCE));
			distanceAfter = distanceToProvince();
		}
		else if (distanceBefore && !recruited)
		{
			RecruitFromMenu(dialogs, *menu);
			recruited = state.GetDate();
		}
		dialogs.Update();
		if (!standing && CountRecruits() > before)
			standing = state.GetDate();
		lists[state.GetDate().GetHours()] = state.GetChecksumList();
	}, 180.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_GE(result.report.size(), 3u) << "the client did not join";
	EXPECT_GE(result.report[0], GOTO_END.GetHours()) << "the client played the days";
	EXPECT_EQ(result.report[1], 0) << "the client fell out of sync";
	EXPECT_FALSE(state.IsOutOfSync());
	const std::vector<int32_t> clientList(result.report.begin() + 3, result.report.end());
	EXPECT_EQ(clientList, lists[result.report[0]]) << "the same state at the same hour";

	ASSERT_TRUE(distanceBefore) << "the game never reached the day of the go-to";
	EXPECT_GT(*distanceBefore, 10.0f) << "the camera started over the province";
	EXPECT_LT(*distanceAfter, 1.0f) << "the camera goes over the province";
	EXPECT_FALSE(dialogs.GetGotoBox()->IsVisible());
	ASSERT_TRUE(recruited) << "the menu was never used";
	ASSERT_TRUE(standing) << "the recruitment never ran on the host";
	EXPECT_LE(standing->GetHours() - recruited->GetHours(), 24) << "the recruitment runs within a day";
	EXPECT_EQ(CountRecruits(), before + 1) << "one brigade on the host";
	EXPECT_EQ(result.report[2], before + 1) << "one brigade on the client";
	EXPECT_FALSE(menu->IsVisible()) << "a used row closes the menu";
}
