// Frame time and draw calls of 5,000 batched models of three types (the sample tower in text and binary form and
// the animated soldier) on a grid, seen from above by a 1024 x 768 headless OpenGL device on the software rasteriser;
// and of 1,000 sample towns of four sizes in a scene, merged per texture: standing still, and with one town moved
// every frame, so that the merged buffers are made again each frame as when the view scrolls.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/Matrix.h"
#include "core/VirtualFileSystem.h"
#include "graphics/AnimationList.h"
#include "graphics/AnimationManager.h"
#include "graphics/BatchedMeshEntity.h"
#include "graphics/Camera.h"
#include "graphics/EffectManager.h"
#include "graphics/EntityBatches.h"
#include "graphics/Graphics.h"
#include "graphics/MeshType.h"
#include "graphics/RenderObject.h"
#include "graphics/Scene.h"
#include "graphics/StaticMeshBatch.h"
#include "graphics/RenderDevice.h"
#include "graphics/TextureManager.h"
#include "graphics/Viewport.h"
#include "graphics/ZelMeshType.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"

namespace
{
constexpr int ENTITIES = 5000;
// With 100 columns the 5,000 entities make 50 rows.
constexpr int COLUMNS = 100;

// Once for every run of the benchmark.
bool MountSampleData()
{
	// A repeated call of the benchmarks, or the second benchmark after the first, finds the data
	// mounted and leaves the working folder as it is.
	if (CVirtualFileSystem::IsStarted())
		return true;
	const std::filesystem::path home = std::filesystem::temp_directory_path() / "talvora-bench-batches";
	std::filesystem::create_directories(home);
	setenv("XDG_DATA_HOME", home.c_str(), 1);
	if (chdir(TALVORA_DATA_DIR) != 0 || !CVirtualFileSystem::Init(nullptr, "Bench"))
		return false;
	CVirtualFileSystem::Mount(nullptr, 0, "Bench", true, true);
	return true;
}

// The graphics object of a 1024 x 768 frame on the software rasteriser over the sample data; null, with the
// benchmark skipped, when either is missing.
std::unique_ptr<CGraphics> OpenSoftwareGraphics(benchmark::State& state)
{
	// Has to come before the render system is created, since Mesa reads it when the driver is
	// loaded.
	setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
	std::string error;
	std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
	if (!system || !MountSampleData())
	{
		state.SkipWithError(system ? "no sample data" : error.c_str());
		return nullptr;
	}
	// Ownership leaves the unique pointer here. Each benchmark that gets a graphics object must
	// call DestroyRenderSystem after releasing it, or the next run would start with the old system
	// still set.
	SetRenderSystem(system.release());
	CGraphicsSettings settings;
	settings.SetFullScreen(false);
	settings.SetSize(1024, 768);
	return std::make_unique<CGraphics>(nullptr, settings);
}

void BatchedEntitiesFrame(benchmark::State& state)
{
	std::unique_ptr<CGraphics> graphics = OpenSoftwareGraphics(state);
	// The benchmark has already been marked as skipped with its reason, so nothing more is
	// reported here.
	if (!graphics)
		return;
	CRenderDevice* device = graphics->GetDevice();
	CAnimationManager animations;
	// The manager is a local object registered globally by pointer, which is why the pointer is
	// set back to null before the function returns.
	SetAnimationManager(&animations);
	CAnimationList::LoadFolder(animations, "gfx/models/animations");
	// The context borrows the device and both managers from the graphics object, so the types
	// loaded with it are cleared before that object is released.
	SAssetMeshContext context;
	context.device = device;
	context.effects = &graphics->GetEffectManager();
	context.textures = &graphics->GetTextureManager();
	const char* files[3] = {"gfx/models/tower.asset", "gfx/models/tower_binary.asset", "gfx/models/soldier.asset"};
	std::vector<std::unique_ptr<CZelMeshType>> types;
	for (const char* file : files)
	{
		auto& type = types.emplace_back(std::make_unique<CZelMeshType>());
		type->SetFile(file);
		// All three types, towers included, get the animation name "walk", so the loop below can
		// set it on every entity without asking for its type.
		type->AddAnimation("walk", "soldier_walk");
		type->Load(context);
	}
	std::vector<std::unique_ptr<CBatchedMeshEntity>> entities;
	for (int i = 0; i < ENTITIES; ++i)
	{
		// The types take turns, so the first two get 1,667 entities each and the third 1,666. The
		// list of unique pointers takes over the instance at the end of the step.
		auto* entity = static_cast<CBatchedMeshEntity*>(types[i % 3]->CreateInstance());
		entity->Show();
		SMatrix world;
		// Entity 250 is in column 50 of row 2, which gives x = 50 * 4 - 200 = 0 and z = 8. The
		// columns run from x = -200 to 196.
		world.m[3][0] = static_cast<float>(i % COLUMNS) * 4.0f - COLUMNS * 2.0f;
		world.m[3][2] = static_cast<float>(i / COLUMNS) * 4.0f;
		entity->SetWorldMatrix(world);
		entity->SetAnimation("walk");
		entities.emplace_back(entity);
	}
	CViewport* viewport = graphics->CreateViewport(0, 1024 | 768 << 16, {0.0f, 120.0f, -60.0f}, {0.0f, 0.0f, 100.0f}, {0.0f, 1.0f, 0.0f},
		false, 0.9f, 1024.0f / 768.0f, 1.0f, 1000.0f, true);
	int draws = 0;
	for (auto _ : state)
	{
		// A fixed step of a sixtieth of a second, whatever a frame really takes, so the poses
		// drawn depend on the frame number and not on the machine's speed.
		animations.Advance(1.0 / 60.0);
		device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF6080A0, 1.0f, 0);
		// The batches are global and are filled anew every frame: clear first, then let each
		// entity queue itself, then draw. Without the clearing, entries of the frame before could
		// be drawn again.
		ClearBatchRow(0);
		for (auto& entity : entities)
			entity->QueueForBatch();
		draws = graphics->RenderBatches(*viewport);
		device->Present();
	}
	// The count of the last frame drawn, not a sum over all frames.
	state.counters["draw_calls"] = draws;
	state.counters["frame_ms"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
	// Entities go before the types that created them, types before the graphics object whose
	// managers they were loaded with, and the render system after that. The global animation
	// pointer and batches are then reset for the next run.
	entities.clear();
	types.clear();
	graphics.reset();
	DestroyRenderSystem();
	SetAnimationManager(nullptr);
	ResetEntityBatches();
}

void MergedTownsFrame(benchmark::State& state)
{
	const bool moving = state.range(0) != 0;
	std::unique_ptr<CGraphics> graphics = OpenSoftwareGraphics(state);
	if (!graphics)
		return;
	CRenderDevice* device = graphics->GetDevice();
	std::vector<std::unique_ptr<CMeshType>> types;
	for (int size = 0; size < 4; ++size)
	{
		auto& type = types.emplace_back(std::make_unique<CMeshType>(&graphics->GetEffectManager()));
		// The four sizes are the files town_0.x to town_3.x.
		type->SetXFile("gfx/models/town_" + std::to_string(size) + ".x");
		type->Load(graphics.get());
	}
	CScene scene;
	std::vector<CRenderObject*> towns;
	constexpr int TOWNS = 1000;
	constexpr int TOWN_COLUMNS = 40;
	// A thousand towns in 25 rows of 40. Town 85 is in column 5 of row 2, so x = 5 * 6 - 120 = -90
	// and z = 12. As 40 is a multiple of 4, each column holds a single size.
	for (int i = 0; i < TOWNS; ++i)
	{
		CRenderObject* town = types[static_cast<std::size_t>(i % 4)]->CreateInstance();
		SMatrix world;
		world.m[3][0] = static_cast<float>(i % TOWN_COLUMNS) * 6.0f - TOWN_COLUMNS * 3.0f;
		world.m[3][2] = static_cast<float>(i / TOWN_COLUMNS) * 6.0f;
		town->SetLocalMatrix(world);
		// The matrix set above is the local one, so the world matrix is brought up to date by this
		// separate call. The moving town below needs the same pair of calls.
		town->UpdateWorldMatrix();
		town->Show();
		scene.Add(town);
		towns.push_back(town);
	}
	CViewport* viewport = graphics->CreateViewport(0, 1024 | 768 << 16, {0.0f, 120.0f, -60.0f}, {0.0f, 0.0f, 80.0f}, {0.0f, 1.0f, 0.0f},
		false, 0.9f, 1024.0f / 768.0f, 1.0f, 1000.0f, true);
	int frame = 0;
	// The batch may not exist before the first frame, which counts as zero builds. The start value
	// is subtracted at the end, so the counter shows the builds made during the loop.
	const int builds = graphics->GetStaticMeshBatch() != nullptr ? graphics->GetStaticMeshBatch()->GetBuildCount() : 0;
	for (auto _ : state)
	{
		if (moving)
		{
			SMatrix world = towns.front()->GetWorldMatrix();
			// The height goes 1, 0, 1, 0 from frame to frame, so the town's matrix differs from
			// the previous frame's every time while its x and z stay put.
			world.m[3][1] = static_cast<float>(++frame % 2);
			towns.front()->SetLocalMatrix(world);
			towns.front()->UpdateWorldMatrix();
		}
		device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF6080A0, 1.0f, 0);
		device->BeginScene();
		graphics->RenderViewportScene(*viewport, scene);
		device->EndScene();
		device->Present();
	}
	state.counters["groups"] = graphics->GetStaticMeshBatch()->GetGroupCount();
	state.counters["builds"] = graphics->GetStaticMeshBatch()->GetBuildCount() - builds;
	// The scene is a local that outlives the explicit release of the graphics object, so it is
	// emptied by hand before the types and graphics go.
	scene.Clear();
	types.clear();
	graphics.reset();
	DestroyRenderSystem();
}
}

BENCHMARK(BatchedEntitiesFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Argument 0 measures the still scene and 1 the scene with a moving town. Each runs for at least
// two seconds.
BENCHMARK(MergedTownsFrame)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
