// The pick under the pointer with 5,000 drawn 2D objects, each owned by a GUI object, on the recording device: the
// owners under the point in drawing order with their ranks, and the owners of every drawn object (the matching that
// runs on worker threads).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "graphics/2DObject.h"
#include "graphics/Graphics.h"
#include "graphics/PickHandler.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/Viewport.h"
#include "script/GraphicsSettings.h"

namespace
{
	constexpr int DRAWN_OBJECTS = 5000;
	constexpr int WIDTH = 1024;
	constexpr int HEIGHT = 768;

	class CBenchOwner : public CPickHandler
	{
	public:
		void SetPickRank(int rank) override { m_Rank = rank; }
		bool IsShown() const override { return true; }
		int m_Rank = -1;
	};

	// A 2D object over a 40 x 30 rectangle of a grid that overlaps itself across the screen.
	class CBenchBox : public C2DObject
	{
	public:
		CBenchBox(int x, int y) : C2DObject(WIDTH | HEIGHT << 16), m_X(x), m_Y(y) { Show(); }
		float HitTest(float x, float y, const SMatrix*, const SVector3&, bool) override
		{
			return m_X <= x && x <= m_X + 40 && m_Y <= y && y <= m_Y + 30 ? 1.0f : 0.0f;
		}

	private:
		float m_X;
		float m_Y;
	};

	struct SPickScreen
	{
		SPickScreen()
		{
			SetRenderSystem(new CRecordingRenderSystem());
			settings.SetFullScreen(false);
			settings.SetSize(WIDTH, HEIGHT);
			graphics = std::make_unique<CGraphics>(nullptr, settings);
			graphics->CreateViewport(0, WIDTH | HEIGHT << 16, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f,
				static_cast<float>(WIDTH) / HEIGHT, 0.5f, 100.0f, true);
			owners.resize(DRAWN_OBJECTS);
			for (int i = 0; i < DRAWN_OBJECTS; ++i)
			{
				boxes.push_back(std::make_unique<CBenchBox>((i * 37) % (WIDTH - 40), (i * 23) % (HEIGHT - 30)));
				graphics->AttachToInterface(boxes.back().get(), nullptr);
				graphics->AddInterfaceOwner(&owners[static_cast<size_t>(i)], boxes.back().get());
			}
		}
		~SPickScreen()
		{
			boxes.clear();
			graphics.reset();
			DestroyRenderSystem();
		}

		CGraphicsSettings settings;
		std::unique_ptr<CGraphics> graphics;
		std::vector<CBenchOwner> owners;
		std::vector<std::unique_ptr<CBenchBox>> boxes;
	};

	// The interface walk that finds the objects under the point, then the pick.
	void BM_PickUnderPointer(benchmark::State& state)
	{
		SPickScreen screen;
		size_t hits = 0;
		for (auto _ : state)
		{
			screen.graphics->HitTestInterface(500.0f, 400.0f);
			hits = screen.graphics->Pick(500.0f, 400.0f).size();
			benchmark::DoNotOptimize(hits);
		}
		state.counters["drawn"] = static_cast<double>(screen.graphics->GetDrawnObjects().size());
		state.counters["hits"] = static_cast<double>(hits);
	}
	BENCHMARK(BM_PickUnderPointer)->Unit(benchmark::kMicrosecond);

	// The pick alone, on the objects the last walk found.
	void BM_PickOnly(benchmark::State& state)
	{
		SPickScreen screen;
		screen.graphics->HitTestInterface(500.0f, 400.0f);
		for (auto _ : state)
			benchmark::DoNotOptimize(screen.graphics->Pick(500.0f, 400.0f).size());
	}
	BENCHMARK(BM_PickOnly)->Unit(benchmark::kMicrosecond);

	// The owners of every drawn object, topmost first.
	void BM_InterfaceOwners(benchmark::State& state)
	{
		SPickScreen screen;
		screen.graphics->HitTestInterface(500.0f, 400.0f);
		std::vector<CPickHandler*> owners;
		for (auto _ : state)
		{
			owners.clear();
			screen.graphics->GetInterfaceOwners(owners);
			benchmark::DoNotOptimize(owners.data());
		}
		state.counters["owners"] = static_cast<double>(owners.size());
	}
	BENCHMARK(BM_InterfaceOwners)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
