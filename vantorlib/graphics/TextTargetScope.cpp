/*
 * Points the device at a texture while a scope lives, and draws a stretched nine-cell frame as one
 * triangle list. The constructor saves the current target and depth surface and the destructor
 * puts them back, so nested scopes must end in reverse order. CanDraw has to be asked before
 * drawing, since opening the scene can fail.
 */
#include "graphics/TextTargetScope.h"

#include "core/Utilities.h"
#include "graphics/RenderDevice.h"
#include "graphics/Surface.h"

namespace
{
// Field order and size must match FVF_XYZ | FVF_TEX1, as the device reads the vertices as raw
// memory.
struct SNineSliceVertex
{
	float x, y, z;
	float u, v;
};
}

CTextTargetScope::CTextTargetScope(CRenderDevice& device, CTexture& texture)
	: m_Device(device), m_Surface(texture.GetSurfaceLevel(0))
{
	device.GetRenderTarget(0, m_Target.Receive());
	device.GetDepthStencilSurface(m_DepthStencil.Receive());
	device.SetDepthStencilSurface(nullptr);
	device.SetRenderTarget(0, m_Surface.Get());
	// Inside the frame's own scene the text is drawn in that scene.
	const RenderResult began = device.BeginScene();
	m_Began = !Failed(began);
	// An invalid call means a scene is already open: drawing can go ahead, but m_Began stays false
	// so the destructor does not end that outer scene.
	m_CanDraw = m_Began || began == RESULT_INVALID_CALL;
}

CTextTargetScope::~CTextTargetScope()
{
	if (m_Began)
		m_Device.EndScene();
	m_Device.SetRenderTarget(0, m_Target.Get());
	m_Device.SetDepthStencilSurface(m_DepthStencil.Get());
}

CResourceRef<CTexture> CTextTargetScope::TargetOfSize(CRenderDevice& device, CResourceRef<CTexture> texture, const STextPair& size)
{
	SSurfaceDesc desc;
	if (texture && (Failed(texture->GetLevelDesc(0, desc)) || static_cast<int>(desc.width) != size.x ||
						static_cast<int>(desc.height) != size.y))
		texture.Reset();
	if (!texture)
		device.CreateTexture(static_cast<uint32_t>(size.x), static_cast<uint32_t>(size.y), 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8,
			POOL_DEFAULT, texture.Receive());
	return texture;
}

void DrawNineSlice(CRenderDevice& device, const STextPair& box, const STextPair& border, const STextPair& textureSize,
	const STextPair& contentSize, int shift)
{
	// Content 96 wide with border 8 gives pw 128, so u runs 0, 0.0625, 0.6875, 0.75.
	const float pw = static_cast<float>(NextPowerOfTwo(contentSize.x));
	const float ph = static_cast<float>(NextPowerOfTwo(contentSize.y));
	float x[4], u[4], y[4], v[4];
	x[0] = static_cast<float>(shift) - textureSize.x / 2.0f;
	u[0] = 0.0f;
	y[0] = textureSize.y / 2.0f;
	v[0] = 0.0f;
	x[1] = x[0] + border.x;
	u[1] = border.x / pw;
	y[1] = y[0] - border.y;
	v[1] = border.y / ph;
	x[3] = static_cast<float>(shift + box.x) - textureSize.x / 2.0f;
	u[3] = contentSize.x / pw;
	y[3] = textureSize.y / 2.0f - box.y;
	v[3] = contentSize.y / ph;
	// The box needs room for two borders each way: 10 wide with border 8 puts x[2] left of x[1]
	// and folds the middle cells over.
	x[2] = x[3] - border.x;
	u[2] = u[3] - u[1];
	y[2] = y[3] + border.y;
	v[2] = v[3] - v[1];
	// Nine cells of two triangles with three vertices each.
	SNineSliceVertex cells[54];
	int n = 0;
	for (int row = 0; row < 3; ++row)
	{
		for (int column = 0; column < 3; ++column)
		{
			const auto corner = [&](int c, int r) {
				return SNineSliceVertex{x[c] - 0.5f, y[r] - 0.5f, 0.5f, u[c], v[r]};
			};
			for (auto [c, r] : {std::pair{column, row}, {column + 1, row}, {column, row + 1}, {column, row + 1}, {column + 1, row},
					 {column + 1, row + 1}})
				cells[n++] = corner(c, r);
		}
	}
	device.SetFVF(FVF_XYZ | FVF_TEX1);
	device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 18, cells, sizeof(SNineSliceVertex));
}
