#include "graphics/StaticMeshLayer.h"

#include <algorithm>
#include <cstring>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "graphics/BaseTexture.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/StaticMeshBatch.h"

namespace
{
const char* const LAYER_EFFECT_FILE = "gfx/FX/meshlayer.fx";
const char* const LAYER_EFFECT_KEY = "meshlayer";
// The pass covers the squares of pixels that hold some of the models, each this many pixels wide and high.
constexpr int TILE = 8;

// Appends the bytes of a value to the words of a view.
template <class T>
void Put(std::vector<uint32_t>& view, const T& value)
{
	const std::size_t at = view.size();
	view.resize(at + (sizeof(T) + sizeof(uint32_t) - 1) / sizeof(uint32_t), 0);
	std::memcpy(&view[at], &value, sizeof(T));
}
}

CStaticMeshLayer::CStaticMeshLayer(CGraphics& graphics)
	: m_Graphics(graphics)
{
}

bool CStaticMeshLayer::LoadEffect()
{
	if (!m_EffectLoaded && CVirtualFileSystem::IsStarted())
	{
		m_EffectLoaded = true;
		try
		{
			m_Graphics.GetEffectManager().LoadEffect(LAYER_EFFECT_FILE, LAYER_EFFECT_KEY, m_Graphics.GetDevice());
		}
		catch (const CFileException&)
		{
			CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Could not read " << LAYER_EFFECT_FILE << std::endl;
		}
		OnResetDevice();
	}
	return m_Effect != nullptr;
}

CStaticMeshLayer::~CStaticMeshLayer() = default;

void CStaticMeshLayer::SetEnabled(bool enabled)
{
	m_Enabled = enabled;
	m_View.clear();
	m_Drawn = false;
}

void CStaticMeshLayer::ReleaseTargets()
{
	m_ColourSurface.Reset();
	m_Colour.Reset();
	m_DepthSurface.Reset();
	m_Depth.Reset();
	m_Declaration.Reset();
}

void CStaticMeshLayer::OnLostDevice()
{
	ReleaseTargets();
	m_View.clear();
	m_Drawn = false;
}

void CStaticMeshLayer::OnResetDevice()
{
	if (m_EffectLoaded)
		m_Effect = m_Graphics.GetEffectManager().GetEffectByKey(LAYER_EFFECT_KEY);
}

std::vector<uint32_t> CStaticMeshLayer::Capture(const CStaticMeshBatch& batch, const std::vector<SSection>& sections,
	const CSurface& target, const CSurface& depth) const
{
	const CRenderDevice& device = *m_Graphics.GetDevice();
	std::vector<uint32_t> view;
	view.reserve(1024);
	Put(view, &batch);
	Put(view, batch.GetBuildCount());
	for (const SSection& section : sections)
	{
		Put(view, section.first);
		Put(view, section.second);
	}
	for (const CSurface* surface : {&target, &depth})
	{
		Put(view, surface);
		Put(view, surface->GetDesc());
	}
	Put(view, device.GetViewport());
	Put(view, device.GetTransform(TRANSFORM_VIEW));
	Put(view, device.GetTransform(TRANSFORM_PROJECTION));
	for (int state = 0; state < static_cast<int>(RS_COUNT); ++state)
		view.push_back(device.GetRenderState(static_cast<ERenderState>(state)));
	for (uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
	{
		for (int state = 0; state < static_cast<int>(TSS_COUNT); ++state)
			view.push_back(device.GetTextureStageState(stage, static_cast<ETextureStageState>(state)));
		for (int state = 0; state < static_cast<int>(SAMP_COUNT); ++state)
			view.push_back(device.GetSamplerState(stage, static_cast<ESamplerState>(state)));
	}
	for (uint32_t index = 0; index < MAX_LIGHTS; ++index)
	{
		SLight light;
		const bool lit = device.IsLightEnabled(index) && device.GetLight(index, light) == RESULT_OK;
		view.push_back(lit ? 1 : 0);
		if (lit)
			Put(view, light);
	}
	Put(view, device.GetMaterial());
	return view;
}

bool CStaticMeshLayer::MakeTargets(uint32_t width, uint32_t height, EFormat depthFormat)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	if (m_Colour && m_Depth)
	{
		const SSurfaceDesc colour = m_ColourSurface->GetDesc();
		if (colour.width == width && colour.height == height && m_DepthSurface->GetDesc().format == depthFormat)
			return true;
	}
	ReleaseTargets();
	if (Failed(device.CreateTexture(width, height, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, m_Colour.Receive())) ||
		Failed(device.CreateTexture(width, height, 1, USAGE_DEPTHSTENCIL, depthFormat, POOL_DEFAULT, m_Depth.Receive())))
	{
		m_Colour.Reset();
		m_Depth.Reset();
		return false;
	}
	m_ColourSurface = CResourceRef<CSurface>(m_Colour->GetSurfaceLevel(0));
	m_DepthSurface = CResourceRef<CSurface>(m_Depth->GetSurfaceLevel(0));
	const SVertexElement element{0, 0, DECLTYPE_FLOAT2, DECLUSAGE_POSITION, 0};
	return !Failed(device.CreateVertexDeclaration(&element, 1, m_Declaration.Receive()));
}

void CStaticMeshLayer::CoverModels(uint32_t width, uint32_t height)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	m_Cover.clear();
	m_WholeFrame = true;
	// The layer read back once: each of its pixels the models drew is wholly opaque, every other one cleared.
	CResourceRef<CSurface> copy;
	SLockedRect locked;
	if (Failed(device.CreateOffscreenPlainSurface(width, height, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive())) || !copy ||
		Failed(device.GetRenderTargetData(m_ColourSurface.Get(), copy.Get())) || Failed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
		return;
	const int columns = static_cast<int>((width + TILE - 1) / TILE);
	const int rows = static_cast<int>((height + TILE - 1) / TILE);
	std::vector<uint8_t> covered(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
	for (uint32_t y = 0; y < height; ++y)
	{
		const auto* texels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch);
		uint8_t* tiles = covered.data() + static_cast<std::size_t>(y / TILE) * static_cast<std::size_t>(columns);
		for (uint32_t x = 0; x < width; ++x)
			if ((texels[x] >> 24) != 0)
				tiles[x / TILE] = 1;
	}
	copy->UnlockRect();
	m_WholeFrame = false;
	// Each run of covered squares in a row becomes a rectangle of two triangles, its corners where the pixels'
	// edges lie (the device puts pixel centres on whole coordinates).
	const auto clipX = [width](int x) { return (static_cast<float>(x) - 0.5f) * 2.0f / static_cast<float>(width) - 1.0f; };
	const auto clipY = [height](int y) { return 1.0f - (static_cast<float>(y) - 0.5f) * 2.0f / static_cast<float>(height); };
	for (int row = 0; row < rows; ++row)
		for (int column = 0; column < columns;)
		{
			if (covered[static_cast<std::size_t>(row * columns + column)] == 0)
			{
				++column;
				continue;
			}
			const int first = column;
			while (column < columns && covered[static_cast<std::size_t>(row * columns + column)] != 0)
				++column;
			const float x0 = clipX(first * TILE);
			const float x1 = clipX(std::min(column * TILE, static_cast<int>(width)));
			const float y0 = clipY(row * TILE);
			const float y1 = clipY(std::min((row + 1) * TILE, static_cast<int>(height)));
			m_Cover.insert(m_Cover.end(), {x0, y0, x1, y0, x0, y1, x1, y0, x1, y1, x0, y1});
		}
}

bool CStaticMeshLayer::DrawLayer(const CStaticMeshBatch& batch, const std::vector<SSection>& sections, CSurface& target, CSurface& depth,
	const SViewportRect& viewport)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	const SSurfaceDesc targetDesc = target.GetDesc();
	// The layer's depth keeps the frame's precision, so that its depths compare as the models' own would.
	const EFormat depthFormat = depth.GetDesc().format == FORMAT_D16 ? FORMAT_D16 : FORMAT_D24X8;
	if (!MakeTargets(targetDesc.width, targetDesc.height, depthFormat) || Failed(device.SetRenderTarget(0, m_ColourSurface.Get())))
		return false;
	device.SetDepthStencilSurface(m_DepthSurface.Get());
	device.SetViewport(viewport);
	device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);
	for (const auto& [section, texture] : sections)
	{
		device.SetTexture(0, texture);
		batch.DrawSection(m_Graphics, section);
	}
	device.SetRenderTarget(0, &target);
	device.SetDepthStencilSurface(&depth);
	device.SetViewport(viewport);
	CoverModels(targetDesc.width, targetDesc.height);
	++m_Draws;
	return true;
}

void CStaticMeshLayer::Lay()
{
	static const float corners[6] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
	if (!m_WholeFrame && m_Cover.empty())
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	CShaderEffect& effect = *m_Effect;
	const uint32_t fvf = device.GetFVF();
	const CResourceRef<CVertexDeclaration> declaration = CResourceRef<CVertexDeclaration>::Share(device.GetVertexDeclaration());
	device.SetVertexDeclaration(m_Declaration.Get());
	effect.SetTechnique("LayMeshes");
	effect.SetTexture(effect.GetParameterByName(0, "tex0"), m_Colour.Get());
	effect.SetTexture(effect.GetParameterByName(0, "tex1"), m_Depth.Get());
	uint32_t passes = 0;
	effect.Begin(&passes);
	effect.BeginPass(0);
	if (m_WholeFrame)
		device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, corners, 2 * sizeof(float));
	else
		device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(m_Cover.size() / 6), m_Cover.data(), 2 * sizeof(float));
	effect.EndPass();
	effect.End();
	if (declaration)
		device.SetVertexDeclaration(declaration.Get());
	else
		device.SetFVF(fvf);
}

bool CStaticMeshLayer::DrawsOpaque(const CStaticMeshBatch& batch, const std::vector<SSection>& sections) const
{
	const CRenderDevice& device = *m_Graphics.GetDevice();
	// Blending by the source's alpha leaves the source as it is where that alpha is whole; and a whole alpha marks
	// the pixels the models drew in the layer.
	if (device.GetRenderState(RS_ALPHABLENDENABLE) != 0 &&
		(device.GetRenderState(RS_SRCBLEND) != BLEND_SRCALPHA || device.GetRenderState(RS_DESTBLEND) != BLEND_INVSRCALPHA ||
			device.GetRenderState(RS_BLENDOP) != BLENDOP_ADD))
		return false;
	if (!batch.HasOpaqueTints())
		return false;
	if (device.GetRenderState(RS_LIGHTING) != 0 && device.GetMaterial().diffuse.a != 1.0f)
		return false;
	return std::all_of(sections.begin(), sections.end(),
		[](const SSection& section) { return section.second == nullptr || section.second->IsOpaque(); });
}

bool CStaticMeshLayer::Draw(const CStaticMeshBatch& batch, const std::vector<SSection>& sections)
{
	CRenderDevice* device = m_Graphics.GetDevice();
	// A draw that blends with what lies under it needs what the frame holds, which the layer does not.
	if (!m_Enabled || device == nullptr || batch.GetGroupCount() == 0 || m_Graphics.GetPresentParameters().multiSampleType >= 2
		|| !DrawsOpaque(batch, sections))
		return false;
	CResourceRef<CSurface> target;
	CResourceRef<CSurface> depth;
	device->GetRenderTarget(0, target.Receive());
	device->GetDepthStencilSurface(depth.Receive());
	const SViewportRect viewport = device->GetViewport();
	if (!target || !depth)
		return false;
	const SSurfaceDesc targetDesc = target->GetDesc();
	const SSurfaceDesc depthDesc = depth->GetDesc();
	// The layer stands for the whole target, any pixel of which the pass may reach.
	if (viewport.x != 0 || viewport.y != 0 || viewport.width != targetDesc.width || viewport.height != targetDesc.height ||
		viewport.minZ != 0.0f || viewport.maxZ != 1.0f || depthDesc.width != targetDesc.width || depthDesc.height != targetDesc.height)
		return false;
	std::vector<uint32_t> view = Capture(batch, sections, *target.Get(), *depth.Get());
	if (view != m_View)
	{
		m_View = std::move(view);
		m_Drawn = false;
		return false;
	}
	if (!m_Drawn && (!LoadEffect() || !DrawLayer(batch, sections, *target.Get(), *depth.Get(), viewport)))
	{
		m_View.clear();
		return false;
	}
	m_Drawn = true;
	Lay();
	++m_Lays;
	return true;
}
