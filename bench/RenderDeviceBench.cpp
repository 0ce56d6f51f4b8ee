// Frames per second of the OpenGL render device on Mesa's software rasteriser, headless at 1024 x 768:
// an interface frame of many small textured quads, each its own draw, the way the 2D pass draws sprites.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <vector>

#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "platform/GlRenderSystem.h"

namespace
{
	// Measures how fast the device draws many small blended quads, each with its own draw call.
	// The benchmark creates a surfaceless render system and a device, makes two small textures and
	// sets the render states once. Each round then clears, draws the quads from vertices built on
	// the stack, and copies the result to system memory.
	struct SQuadVertex
	{
		float x, y, z, rhw;
		uint32_t colour;
		float u, v;
	};

	CResourceRef<CTexture> MakeTexture(CRenderDevice& device, uint32_t colour)
	{
		CResourceRef<CTexture> texture;
		device.CreateTexture(16, 16, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, texture.Receive());
		SLockedRect locked;
		texture->LockRect(0, locked, nullptr, 0);
		// Rows advance by the pitch, since a locked row may be longer than 16 * 4 = 64 bytes. The
		// product x * y is at most 225, so the XOR changes only the low byte, which is blue, and
		// leaves alpha alone.
		for (int y = 0; y < 16; ++y)
			for (int x = 0; x < 16; ++x)
				reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] = colour ^ static_cast<uint32_t>(x * y);
		texture->UnlockRect(0);
		return texture;
	}

	void InterfaceFrame(benchmark::State& state)
	{
		// Set before the render system is created, because Mesa reads it while choosing its
		// driver.
		setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
		std::string error;
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
		{
			state.SkipWithError(error.c_str());
			return;
		}
		SPresentParameters parameters;
		parameters.backBufferWidth = 1024;
		parameters.backBufferHeight = 768;
		std::unique_ptr<CRenderDevice> device;
		system->CreateDevice(0, DEVICE_HAL, CREATE_HARDWARE_VERTEXPROCESSING, parameters, device);
		const CResourceRef<CTexture> textures[2] = {MakeTexture(*device, 0xFF806040), MakeTexture(*device, 0x80406080)};
		const int quads = static_cast<int>(state.range(0));
		device->SetRenderState(RS_LIGHTING, 0);
		device->SetRenderState(RS_ZENABLE, 0);
		device->SetRenderState(RS_ALPHABLENDENABLE, 1);
		device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
		device->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
		// Must match the order of SQuadVertex: four position floats, a colour and one texture
		// coordinate pair.
		device->SetFVF(FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1);
		CResourceRef<CSurface> backBuffer;
		device->GetBackBuffer(backBuffer.Receive());
		CResourceRef<CSurface> copy;
		device->CreateOffscreenPlainSurface(1024, 768, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive());
		for (auto _ : state)
		{
			device->BeginScene();
			device->Clear(0, nullptr, CLEAR_TARGET, 0xFF000000, 1.0f, 0);
			for (int i = 0; i < quads; ++i)
			{
				// The remainders scatter the quads yet keep them on screen: the largest corner is
				// 999 + 23.5 = 1022.5 across and 739 + 23.5 = 762.5 down. Quad 30 lands at 110,
				// 110.
				const float x = static_cast<float>((i * 37) % 1000);
				const float y = static_cast<float>((i * 53) % 740);
				// Corners run in strip order, so four vertices give two triangles. From -0.5 to
				// +23.5 the quad spans 24 pixels.
				const SQuadVertex quad[4] = {{x - 0.5f, y - 0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {x + 23.5f, y - 0.5f, 0.5f, 1, 0xFFFFFFFF, 1, 0},
					{x - 0.5f, y + 23.5f, 0.5f, 1, 0xFFFFFFFF, 0, 1}, {x + 23.5f, y + 23.5f, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
				device->SetTexture(0, textures[i % 2].Get());
				device->DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, quad, sizeof(SQuadVertex));
			}
			device->EndScene();
			// Reading the frame back waits until it is drawn.
			device->GetRenderTargetData(backBuffer.Get(), copy.Get());
		}
		state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
	}
}

BENCHMARK(InterfaceFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
