// The outliner's per-frame rebuild on the stress world (about 2,000 provinces, 150 countries) with every category
// on, for the country with the most provinces and units: collecting every category, comparing it with the rows and
// refreshing each row.

#include "StressGame.h"

#include "application/Idler.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "dialogs/DialogWindowType.h"
#include "dialogs/ViewContext.h"
#include "graphics/FontEngine.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/ListBox.h"
#include "gui/GuiStartUp.h"
#include "maprender/GameGraphics.h"
#include "maprender/GameGuiManager.h"
#include "panels/Outliner.h"
#include "platform/FreeTypeFontEngine.h"
#include "script/GraphicsSettings.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
	// Times rebuilding an outliner whose world does not change between rounds. The fixture sets up
	// the game state first, then the render and font systems, the graphics, the GUI types and
	// finally the outliner, as each stage is built on the earlier ones; its destructor takes them
	// down from the outliner back. The constructor also rebuilds once, so the timed loop starts
	// with the first rebuild already done.
	constexpr int OUTLINER_BENCH_WIDTH = 1024;
	constexpr int OUTLINER_BENCH_HEIGHT = 768;
	const char* const OUTLINER_BENCH_FILES[] = {"core.gfx", "game.gfx", "outliner.gfx", "core.gui", "scrollbars.gui", "outliner.gui"};

	// The played stress world, the interface's outliner files on a recording device, and the outliner of the
	// country with the most provinces and units.
	class COutlinerBench
	{
	public:
		COutlinerBench()
			: m_World(true)
		{
			CGameState& state = *CGameState::GetInstance();
			state.SetPlayerTag(FindBiggestCountry());
			state.SetIdler(&m_Idler);
			SetRenderSystem(new CRecordingRenderSystem());
			SetFontEngine(new CFreeTypeFontEngine());
			m_Settings.SetFullScreen(false);
			m_Settings.SetSize(OUTLINER_BENCH_WIDTH, OUTLINER_BENCH_HEIGHT);
			m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
			RegisterGuiTypes();
			// One list holds both kinds of file; this pass reads just the graphics ones, and the
			// manager, which needs the graphics object, picks out the .gui files later.
			for (const char* file : OUTLINER_BENCH_FILES)
				if (std::string(file).ends_with(".gfx"))
					m_Graphics->ReadGfxFile(std::string("interface/") + file);
			m_Graphics->LoadAllTypes();
			CDialogWindowType::Install();
			m_Manager = std::make_unique<CGameGuiManager>(*m_Graphics);
			for (const char* file : OUTLINER_BENCH_FILES)
				if (std::string(file).ends_with(".gui"))
					m_Manager->ReadFile(std::string("interface/") + file);
			m_Manager->ResolveTypes();
			m_Context = std::make_unique<CViewContext>(m_Idler, *m_Manager);
			// Filled in before the outliner is made, so the first rebuild already runs with these
			// entries.
			CSettings::GetInstance()->GetOutliner() = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
			m_Outliner = std::make_unique<COutliner>(*m_Context);
			m_Outliner->Rebuild();
		}
		~COutlinerBench()
		{
			// Reset by hand, users before what they refer to: members would otherwise die after
			// this body, when the render system is already destroyed.
			m_Outliner.reset();
			m_Context.reset();
			m_Manager.reset();
			CGameGuiManager::SetDialogTypeMaker(nullptr);
			m_Graphics.reset();
			SetFontEngine(nullptr);
			DestroyRenderSystem();
			// The game state holds a plain pointer to the idler member, which dies right after
			// this body.
			CGameState::GetInstance()->SetIdler(nullptr);
		}
		COutlinerBench(const COutlinerBench&) = delete;
		COutlinerBench& operator=(const COutlinerBench&) = delete;

		COutliner& Outliner() { return *m_Outliner; }

	private:
		// Adds owned provinces and units with equal weight: 40 provinces and 3 units make 43 and
		// beat 30 and 12, which make 42. On a tie the earlier country stays, and if no country has
		// either, the default tag is returned.
		static CCountryTag FindBiggestCountry()
		{
			CCountryTag biggest;
			std::size_t most = 0;
			for (CCountry* country : CGameState::GetInstance()->GetCountries())
			{
				if (country == nullptr)
					continue;
				const std::size_t size = country->GetOwnedProvinces().size() + static_cast<std::size_t>(country->GetUnits().GetCount());
				if (size > most)
				{
					most = size;
					biggest = country->GetTag();
				}
			}
			return biggest;
		}

		// Declared first, so the world exists before the other members and outlives them.
		stress_world::CStressGame m_World;
		CIdler m_Idler;
		CGraphicsSettings m_Settings;
		std::unique_ptr<CGameGraphics> m_Graphics;
		std::unique_ptr<CGameGuiManager> m_Manager;
		std::unique_ptr<CViewContext> m_Context;
		std::unique_ptr<COutliner> m_Outliner;
	};

	void RebuildOutlinerSteadily(benchmark::State& state)
	{
		COutlinerBench bench;
		for (auto _ : state)
			bench.Outliner().Rebuild();
		state.counters["rows"] = static_cast<double>(bench.Outliner().GetList()->GetItemCount());
	state.counters["cities"] = static_cast<double>(bench.Outliner().GetCategory(1).GetEntries().size());
	}
	BENCHMARK(RebuildOutlinerSteadily)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
