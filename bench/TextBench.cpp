// Interface text frames on Mesa's software rasteriser, headless at 1024 x 768: 500 text render objects drawn through
// the system font and 200 text sprites drawn through the button effect. Prints the frame time and, from the same frame
// on the recording device, the draw calls a frame makes; the time column is the time of a frame.
//
// BitmapTextFrame draws 200 texts a frame with the bitmap font "fps": cached/1 draws 40 texts five times each, which the
// font's cache of 40 texts keeps, cached/0 draws 200 different texts, which are laid out again every frame.
//
// InterfaceTableCollect collects the interface quads of a table of rows (1,000 or 4,000), each row a flag, a name, an icon
// and a number (4,000 or 16,000 quads), into the interface pass's batches; the time column is the collection's, the
// draws aside.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "core/VirtualFileSystem.h"
#include "graphics/BitmapFont.h"
#include "graphics/Graphics.h"
#include "graphics/InterfaceBatch.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextRenderObject.h"
#include "graphics/TextSpriteObject.h"
#include "graphics/Texture.h"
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
		CGraphics& GetGraphics() { return *m_Graphics; }
		CShaderEffect* GetSpriteEffect() const { return m_Sprites.front()->GetEffect(); }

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

	// A quad of the texture over the rectangle, its corners in the order of a strip.
	SInterfaceQuad TableQuad(CShaderEffect& effect, CBaseTexture* texture, float left, float bottom, float width, float height)
	{
		SInterfaceQuad quad;
		quad.texture = texture;
		quad.textureParameter = effect.GetParameterByName(0, "tex0");
		quad.corners[0] = {left, bottom, 1.0f, 0.0f, 1.0f};
		quad.corners[1] = {left, bottom + height, 1.0f, 0.0f, 0.0f};
		quad.corners[2] = {left + width, bottom, 1.0f, 1.0f, 1.0f};
		quad.corners[3] = {left + width, bottom + height, 1.0f, 1.0f, 0.0f};
		return quad;
	}

	void InterfaceTableCollect(benchmark::State& state)
	{
		const int rows = static_cast<int>(state.range(0));
		MountBenchData("TextBench");
		SetFontEngine(new CFreeTypeFontEngine());
		SetRenderSystem(new CRecordingRenderSystem());
		{
			CTextScreen screen;
			CRenderDevice& device = *screen.GetGraphics().GetDevice();
			CShaderEffect* effect = screen.GetSpriteEffect();
			CResourceRef<CTexture> page;
			CResourceRef<CTexture> icons;
			device.CreateTexture(1024, 1024, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, page.Receive());
			device.CreateTexture(256, 256, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, icons.Receive());
			if (effect == nullptr || !page || !icons)
				state.SkipWithError("no effect or no texture");
			else
			{
				// Rows 20 pixels high from the top of the screen down, four quads a row: a flag, a name, an icon and a
				// number, the texts from the page of texts, the flag and the icon from one texture of icons.
				std::vector<SInterfaceQuad> quads;
				for (int row = 0; row < rows; ++row)
				{
					const float bottom = 384.0f - 20.0f * static_cast<float>(row + 1);
					quads.push_back(TableQuad(*effect, icons.Get(), -296.0f, bottom + 2.0f, 24.0f, 16.0f));
					quads.push_back(TableQuad(*effect, page.Get(), -268.0f, bottom + 2.0f, 250.0f, 16.0f));
					quads.push_back(TableQuad(*effect, icons.Get(), -10.0f, bottom + 2.0f, 24.0f, 16.0f));
					quads.push_back(TableQuad(*effect, page.Get(), 20.0f, bottom + 2.0f, 270.0f, 16.0f));
				}
				CInterfaceBatch batch;
				const std::string technique = "up";
				for (auto _ : state)
				{
					const auto start = std::chrono::steady_clock::now();
					for (const SInterfaceQuad& quad : quads)
						batch.Add(*effect, technique, quad, true);
					state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
					batch.Flush(device, SRect{0, 0, 1024, 768});
				}
				state.counters["quads"] = static_cast<double>(quads.size());
			}
		}
		DestroyRenderSystem();
		SetFontEngine(nullptr);
	}
}

BENCHMARK(TextFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BitmapTextFrame)->ArgName("cached")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(InterfaceTableCollect)->ArgName("rows")->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
