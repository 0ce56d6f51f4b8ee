// Interface text frames on Mesa's software rasteriser, headless at 1024 x 768: 500 text render objects drawn through
// the system font and 200 text sprites drawn through the button effect. Prints the frame time and, from the same frame
// on the recording device, the draw calls a frame makes; the time column is the time of a frame.
//
// BitmapTextFrame draws 200 texts a frame with the bitmap font "fps": cached/1 draws 40 texts five times each, which the
// font's cache of 40 texts keeps, cached/0 draws 200 different texts, which are laid out again every frame.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "core/VirtualFileSystem.h"
#include "graphics/BitmapFont.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextRenderObject.h"
#include "graphics/TextSpriteObject.h"
#include "platform/FreeTypeFontEngine.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
	constexpr int TEXT_OBJECTS = 500;
	constexpr int TEXT_SPRITES = 200;

	const char* const BENCH_GFX = "fonts = { font = { name = \"label\" fontName = \"DejaVu Sans\" height = 14 color = -1 } }"
								  "spriteTypes = { textSpriteType = { name = \"button\" textureFile = \"gfx/button.tga\" } }";

	// A graphics object on the installed render system with the bench's font, 500 texts and 200 shown text sprites.
	class CTextScreen
	{
	public:
		CTextScreen()
		{
			m_Settings.SetFullScreen(false);
			m_Settings.SetSize(1024, 768);
			m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
			const std::string text = BENCH_GFX;
			auto* file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
			CScriptReader reader(new CTextLexer(file, true), "bench.gfx", true);
			m_Graphics->Read(reader);
			for (int i = 0; i < TEXT_OBJECTS; ++i)
				m_Texts.push_back(std::make_unique<CTextRenderObject>(*m_Graphics, "label", STextPair{(i % 10) * 100, (i / 10) * 15}, 100, 15,
					"Province " + std::to_string(i), STextPair{2, 0}, i % 3, CTextRenderObject::UPPER_LEFT, STextPair{}, false, false));
			for (int i = 0; i < TEXT_SPRITES; ++i)
			{
				CTextSpriteObject* sprite = m_Graphics->CreateTextSprite("button", "Button " + std::to_string(i), "label", "", 0, 0, nullptr, 2, true, 0, 0);
				sprite->SetFrame(1 + i % 4);
				sprite->UpdateState();
				sprite->Show();
				sprite->SetPosition((i % 8) * 128, (i / 8) * 30);
				m_Sprites.push_back(sprite);
			}
			m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
		}

		bool HasDevice() const { return m_Graphics->HasDevice(); }

		void DrawFrame()
		{
			CRenderDevice& device = *m_Graphics->GetDevice();
			device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF202830, 1.0f, 0);
			device.BeginScene();
			for (const auto& text : m_Texts)
				text->Render(m_Graphics.get(), &device, &text->GetWorldMatrix(), 0.0f, 0);
			for (CTextSpriteObject* sprite : m_Sprites)
				DrawSprite(*sprite, device);
			device.EndScene();
			device.Present();
		}

	private:
		void DrawSprite(CTextSpriteObject& sprite, CRenderDevice& device)
		{
			CShaderEffect* effect = sprite.GetEffect();
			if (effect == nullptr)
				return;
			effect->SetTechnique(sprite.GetStateName());
			uint32_t passes = 0;
			effect->Begin(&passes);
			for (uint32_t pass = 0; pass < passes; ++pass)
			{
				effect->BeginPass(pass);
				sprite.Render(m_Graphics.get(), &device, &sprite.GetWorldMatrix(), 0.0f, 0);
				effect->EndPass();
			}
			effect->End();
		}

		CGraphicsSettings m_Settings;
		std::unique_ptr<CGraphics> m_Graphics;
		std::vector<std::unique_ptr<CTextRenderObject>> m_Texts;
		std::vector<CTextSpriteObject*> m_Sprites;
	};

	// The draw calls of one frame, counted on the recording device.
	int CountDrawCalls()
	{
		auto* recording = new CRecordingRenderSystem();
		SetRenderSystem(recording);
		CTextScreen screen;
		recording->GetCalls().Clear();
		screen.DrawFrame();
		const int calls = recording->GetCalls().Count("DrawPrimitive") + recording->GetCalls().Count("DrawIndexedPrimitive");
		DestroyRenderSystem();
		return calls;
	}

	// Installs OpenGL without display on the software rasteriser; false, with the benchmark
	// skipped, where there is none.
	bool InstallSoftwareGl(benchmark::State& state)
	{
		std::string error;
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
		{
			state.SkipWithError(error.c_str());
			return false;
		}
		SetRenderSystem(system.release());
		return true;
	}

	void TextFrame(benchmark::State& state)
	{
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		MountBenchData("TextBench");
		SetFontEngine(new CFreeTypeFontEngine());
		const int drawCalls = CountDrawCalls();
		if (!InstallSoftwareGl(state))
			return;
		{
			CTextScreen screen;
			if (!screen.HasDevice())
				state.SkipWithError("no OpenGL device");
			else
				for (auto _ : state)
					screen.DrawFrame();
		}
		DestroyRenderSystem();
		SetFontEngine(nullptr);
		state.counters["draw_calls"] = drawCalls;
	}

	constexpr int BITMAP_TEXTS = 200;
	constexpr int CACHED_TEXTS = 40;

	void DrawBitmapTexts(CRenderDevice& device, CBitmapFont& font, const std::vector<std::string>& texts, bool cached)
	{
		device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF202830, 1.0f, 0);
		device.BeginScene();
		STextPair size;
		for (int i = 0; i < BITMAP_TEXTS; ++i)
		{
			const int k = cached ? i % CACHED_TEXTS : i;
			font.Draw(texts[static_cast<size_t>(k)], 0, 0, (k % 8) * 128, (k / 8) * 15, 120, 15, 0, 0, size);
		}
		device.EndScene();
		device.Present();
	}

	void BitmapTextFrame(benchmark::State& state)
	{
		const bool cached = state.range(0) != 0;
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		MountBenchData("TextBench");
		if (!InstallSoftwareGl(state))
			return;
		{
			CGraphicsSettings settings;
			settings.SetFullScreen(false);
			settings.SetSize(1024, 768);
			CGraphics graphics(nullptr, settings);
			const std::string gfx = "bitmapfonts = { bitmapfont = { name = \"fps\" fontName = \"fps\" color = ffffffff } }";
			auto* file = new CMemoryFile(new CByteBuffer(gfx.data(), gfx.size()), false, FILE_TEXT, true);
			CScriptReader reader(new CTextLexer(file, true), "bench.gfx", true);
			graphics.Read(reader);
			auto* font = dynamic_cast<CBitmapFont*>(graphics.GetFont("fps"));
			std::vector<std::string> texts;
			for (int i = 0; i < BITMAP_TEXTS; ++i)
				texts.push_back("Province " + std::to_string(i) + " \xA7Yrich\xA7!");
			if (!graphics.HasDevice() || font == nullptr)
				state.SkipWithError("no OpenGL device or no font");
			else
			{
				SMatrix world;
				world.m[3][2] = -1.0f;
				graphics.GetDevice()->SetTransform(TRANSFORM_WORLD, world);
				graphics.GetDevice()->SetTransform(TRANSFORM_PROJECTION, MatrixOrthoRH(1024.0f, 768.0f, 0.0f, 1.0f));
				for (auto _ : state)
					DrawBitmapTexts(*graphics.GetDevice(), *font, texts, cached);
				state.counters["cached_texts"] = font->GetCachedTextCount();
			}
		}
		DestroyRenderSystem();
	}
}

BENCHMARK(TextFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BitmapTextFrame)->ArgName("cached")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
