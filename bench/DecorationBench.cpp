// Frame time of the map's decorations: 2,000 billboards (every fourth with a label) and 20 particle emitters drawn by
// the scene pass through a 1024 x 768 headless OpenGL device on the software rasteriser.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Matrix.h"
#include "core/VirtualFileSystem.h"
#include "graphics/BillboardEntity.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
constexpr int BILLBOARDS = 2000;
constexpr int EMITTERS = 20;
// With 50 columns the 2,000 billboards make 40 rows.
constexpr int BILLBOARD_COLUMNS = 50;

// DecorationsFrame creates its objects by the names "marker" and "sparks", and the marker's font
// "labels" is defined in the same text, so a renaming has to be made in each place.
const char* const BENCH_DECORATION_GFX = R"(
bitmapfonts = { bitmapfont = { name = "labels" fontName = "fps" color = ffffffff } }
objectTypes = {
	billboardType = { name = "marker" textureFile = "gfx/map_markers.tga" noOfFrames = 4 scale = 1.5 font = "labels" font_size = 8
		offset2 = { 0 -12 0 } }
	particleType = { name = "sparks" textureFile = "gfx/particle.tga" }
}
)";

// Once for every run of the benchmark.
bool MountDecorationData()
{
	// The library may call the benchmark function several times while it settles on an iteration
	// count, so a later call finds the file system already started.
	if (CVirtualFileSystem::IsStarted())
		return true;
	const std::filesystem::path home = std::filesystem::temp_directory_path() / "talvora-bench-decorations";
	std::filesystem::create_directories(home);
	// Set before the file system starts, so that a user folder looked up from this variable lies
	// under the temporary folder and not in the real home.
	setenv("XDG_DATA_HOME", home.c_str(), 1);
	if (chdir(TALVORA_DATA_DIR) != 0 || !CVirtualFileSystem::Init(nullptr, "Bench"))
		return false;
	CVirtualFileSystem::Mount(nullptr, 0, "Bench", true, true);
	return true;
}

// The position goes into the fourth row of the matrix, which is where this code keeps translation.
// The object also has to be shown, not just placed.
void PlaceDecoration(CRenderObject* object, float x, float y, float z)
{
	SMatrix world;
	world.m[3][0] = x;
	world.m[3][1] = y;
	world.m[3][2] = z;
	object->SetWorldMatrix(world);
	object->Show();
}

void DecorationsFrame(benchmark::State& state)
{
	// Mesa reads this variable when the OpenGL driver is loaded, so it has to be set before the
	// render system is created.
	setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
	std::string error;
	std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
	if (!system || !MountDecorationData())
	{
		// The data is mounted only if the render system was made, so a missing system means its
		// own error text and anything else means the data.
		state.SkipWithError(system ? "no sample data" : error.c_str());
		return;
	}
	SetRenderSystem(system.release());
	CGraphicsSettings settings;
	settings.SetFullScreen(false);
	settings.SetSize(1024, 768);
	auto graphics = std::make_unique<CGraphics>(nullptr, settings);
	{
		// The lexer is given a view of this string, so the string is declared first and outlives
		// the reader. The inner block ends both once the types are read.
		const std::string text = BENCH_DECORATION_GFX;
		CScriptReader reader(new CTextLexer(std::string_view(text), "bench.gfx"), "bench.gfx", true);
		graphics->Read(reader);
	}
	graphics->LoadAllTypes();
	auto scene = std::make_unique<CScene>();
	// Five columns by four rows, 40 apart. Emitter 7 stands at x = 2 * 40 - 80 = 0 and z = 1 * 40
	// + 40 = 80.
	for (int i = 0; i < EMITTERS; ++i)
		PlaceDecoration(graphics->CreateObject("sparks", *scene), static_cast<float>(i % 5) * 40.0f - 80.0f, 0.0f, static_cast<float>(i / 5) * 40.0f + 40.0f);
	for (int i = 0; i < BILLBOARDS; ++i)
	{
		// The cast holds because "marker" is declared as a billboardType in the text above.
		auto* marker = static_cast<CBillboardEntity*>(graphics->CreateObject("marker", *scene));
		// Billboard 123 is in column 23 of row 2, so it stands at x = 23 * 4 - 100 = -8 and z = 8.
		PlaceDecoration(marker, static_cast<float>(i % BILLBOARD_COLUMNS) * 4.0f - 100.0f, 1.0f, static_cast<float>(i / BILLBOARD_COLUMNS) * 4.0f);
		// Stays within 0 to 3, matching noOfFrames = 4 of the type. The labelled markers are the
		// 500 that show frame 0.
		marker->SetFrameIndex(static_cast<int16_t>(i % 4));
		if (i % 4 == 0)
			marker->SetLabel("Fort " + std::to_string(i));
	}
	// The shift binds tighter than the or, so the width is in the low 16 bits and the height in
	// the bits above them.
	CViewport* viewport = graphics->CreateViewport(0, 1024 | 768 << 16, {0.0f, 90.0f, -60.0f}, {0.0f, 0.0f, 70.0f}, {0.0f, 1.0f, 0.0f}, false,
		0.9f, 1024.0f / 768.0f, 1.0f, 1000.0f, true);
	CRenderDevice* device = graphics->GetDevice();
	for (auto _ : state)
	{
		device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF30443A, 1.0f, 0);
		graphics->RenderViewportScene(*viewport, *scene);
		device->Present();
	}
	state.counters["frame_ms"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
	// The scene's objects were created through the graphics object, which in turn uses the render
	// system, so they are torn down in that order.
	scene.reset();
	graphics.reset();
	DestroyRenderSystem();
}
}

BENCHMARK(DecorationsFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
