/*
 * Keeps what a draw callback paints in a colour and a depth texture of its own and lays that
 * picture over the frame for as long as the view stays the same. The view is a list of words from
 * the caller, extended with the frame's surfaces and viewport. Serve goes through Prepare, which
 * notes a new view, draws the layer when the view comes a second time and reuses it after that,
 * and then through Lay, which runs the effect over the covered parts. A lost device or a call of
 * SetEnabled forgets the view, so the layer is drawn anew.
 */
#include "graphics/ViewLayer.h"

#include <algorithm>

#include "core/FileException.h"
#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"

namespace
{
const char* const LAYER_EFFECT_FILE = "gfx/FX/meshlayer.fx";
const char* const LAYER_EFFECT_KEY = "meshlayer";
// The pass covers the squares of pixels that hold some of the picture, each this many pixels wide and high.
constexpr int TILE = 8;
}

CViewLayer::CViewLayer(CGraphics& graphics, const SKind& kind)
	: m_Graphics(graphics)
	, m_Kind(kind)
{
}

CViewLayer::~CViewLayer() = default;

bool CViewLayer::LoadEffect()
{
	// One attempt only: the flag is set before loading, so an unreadable file is logged once and
	// not tried at every draw. Before the file system has started, the attempt is put off instead.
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

void CViewLayer::SetEnabled(bool enabled)
{
	m_Enabled = enabled;
	// Prepare's view is not empty once the surfaces are added, so an empty m_View matches none:
	// the next call only notes its view.
	m_View.clear();
	m_Drawn = false;
}

void CViewLayer::ReleaseTargets()
{
	m_ColourSurface.Reset();
	m_Colour.Reset();
	m_DepthSurface.Reset();
	m_Depth.Reset();
	m_Declaration.Reset();
}

void CViewLayer::OnLostDevice()
{
	ReleaseTargets();
	m_View.clear();
	m_Drawn = false;
}

void CViewLayer::OnResetDevice()
{
	// Asked for again by key, but only once a load was tried; LoadEffect also uses this to fetch
	// the effect the first time.
	if (m_EffectLoaded)
		m_Effect = m_Graphics.GetEffectManager().GetEffectByKey(LAYER_EFFECT_KEY);
}

bool CViewLayer::MakeTargets(uint32_t width, uint32_t height, EFormat depthFormat)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	// Targets of the right size and depth format are kept from one drawing to the next.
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
		// Both textures or neither, so that the test at the top can rely on the pair.
		m_Colour.Reset();
		m_Depth.Reset();
		return false;
	}
	m_ColourSurface = CResourceRef<CSurface>(m_Colour->GetSurfaceLevel(0));
	m_DepthSurface = CResourceRef<CSurface>(m_Depth->GetSurfaceLevel(0));
	// One pair of floats per vertex, matching the stride of 2 * sizeof(float) in Lay.
	const SVertexElement element{0, 0, DECLTYPE_FLOAT2, DECLUSAGE_POSITION, 0};
	return !Failed(device.CreateVertexDeclaration(&element, 1, m_Declaration.Receive()));
}

void CViewLayer::CoverPicture(uint32_t width, uint32_t height)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	m_Cover.clear();
	// Assumed until the read-back succeeds: each early return below leaves Lay covering the whole
	// frame, which costs more but misses nothing.
	m_WholeFrame = true;
	// The layer read back once, to find the pixels the picture was drawn in.
	CResourceRef<CSurface> copy;
	SLockedRect locked;
	if (Failed(device.CreateOffscreenPlainSurface(width, height, FORMAT_A8R8G8B8, POOL_SYSTEMMEM, copy.Receive())) || !copy ||
		Failed(device.GetRenderTargetData(m_ColourSurface.Get(), copy.Get())) || Failed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
		return;
	// Rounded up, so a width of 1001 gives 126 columns, the last one a single pixel wide.
	const int columns = static_cast<int>((width + TILE - 1) / TILE);
	const int rows = static_cast<int>((height + TILE - 1) / TILE);
	std::vector<uint8_t> covered(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
	const uint32_t mask = m_Kind.mask;
	// Only the bits in the kind's mask count. A pixel equal to the clear colour in those bits is
	// taken as empty, even if something was drawn there.
	const uint32_t empty = m_Kind.clearColour & mask;
	for (uint32_t y = 0; y < height; ++y)
	{
		const auto* texels = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch);
		uint8_t* tiles = covered.data() + static_cast<std::size_t>(y / TILE) * static_cast<std::size_t>(columns);
		for (uint32_t x = 0; x < width; x += TILE)
		{
			const uint32_t end = std::min(x + TILE, width);
			uint32_t held = 0;
			// The exclusive or leaves the bits that differ from the clear colour, and one
			// differing pixel is enough to keep the square.
			for (uint32_t at = x; at < end; ++at)
				held |= (texels[at] & mask) ^ empty;
			tiles[x / TILE] |= held != 0 ? 1 : 0;
		}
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
			// Covered columns 2 to 4 end the run at column 5, giving one rectangle from pixel 16
			// to pixel 40.
			while (column < columns && covered[static_cast<std::size_t>(row * columns + column)] != 0)
				++column;
			const float x0 = clipX(first * TILE);
			const float x1 = clipX(std::min(column * TILE, static_cast<int>(width)));
			const float y0 = clipY(row * TILE);
			const float y1 = clipY(std::min((row + 1) * TILE, static_cast<int>(height)));
			m_Cover.insert(m_Cover.end(), {x0, y0, x1, y0, x0, y1, x1, y0, x1, y1, x0, y1});
		}
}

bool CViewLayer::DrawLayer(const std::function<void()>& draw, CSurface& target, CSurface& depth, const SViewportRect& viewport)
{
	CRenderDevice& device = *m_Graphics.GetDevice();
	const SSurfaceDesc targetDesc = target.GetDesc();
	// The layer's depth keeps the frame's precision, so that its depths compare as the picture's own draws would;
	// a copy of the frame's depth takes the frame's format.
	const EFormat frameFormat = depth.GetDesc().format;
	const EFormat depthFormat = m_Kind.frameDepth ? frameFormat : frameFormat == FORMAT_D16 ? FORMAT_D16 : FORMAT_D24X8;
	if (!MakeTargets(targetDesc.width, targetDesc.height, depthFormat) || Failed(device.SetRenderTarget(0, m_ColourSurface.Get())))
		return false;
	device.SetDepthStencilSurface(m_DepthSurface.Get());
	device.SetViewport(viewport);
	// The frame's depth is copied in so that the callback's draws are tested against what the
	// frame already holds. The clear below then leaves depth alone, or the copy would be lost.
	const bool ready = !m_Kind.frameDepth || !Failed(device.StretchRect(&depth, nullptr, m_DepthSurface.Get(), nullptr, TEXF_NONE));
	if (ready)
	{
		device.Clear(0, nullptr, m_Kind.frameDepth ? CLEAR_TARGET : CLEAR_TARGET | CLEAR_ZBUFFER, m_Kind.clearColour, 1.0f, 0);
		draw();
	}
	// The frame's own surfaces and viewport go back before the result of the copy is looked at, so
	// a failure does not leave the layer bound.
	device.SetRenderTarget(0, &target);
	device.SetDepthStencilSurface(&depth);
	device.SetViewport(viewport);
	if (!ready)
		return false;
	CoverPicture(targetDesc.width, targetDesc.height);
	++m_Draws;
	return true;
}

void CViewLayer::Lay()
{
	// A single triangle reaching to 3 on both axes contains the whole clip square from -1 to 1.
	static const float corners[6] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
	++m_Lays;
	// The picture was read back and holds nothing, so there is nothing to lay.
	if (!m_WholeFrame && m_Cover.empty())
		return;
	CRenderDevice& device = *m_Graphics.GetDevice();
	CShaderEffect& effect = *m_Effect;
	// Both are noted because the caller may draw by declaration or by format code; whichever was
	// in use is set again at the end.
	const uint32_t fvf = device.GetFVF();
	const CResourceRef<CVertexDeclaration> declaration = CResourceRef<CVertexDeclaration>::Share(device.GetVertexDeclaration());
	device.SetVertexDeclaration(m_Declaration.Get());
	effect.SetTechnique(m_Kind.technique);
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

bool CViewLayer::Prepare(std::vector<uint32_t> view, const std::function<void()>& draw)
{
	CRenderDevice* device = m_Graphics.GetDevice();
	if (!m_Enabled || device == nullptr || m_Graphics.GetPresentParameters().multiSampleType >= 2)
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
	// With the surfaces and viewport in the view, a change of target or size counts as a new view.
	for (const CSurface* surface : {target.Get(), depth.Get()})
	{
		Put(view, surface);
		Put(view, surface->GetDesc());
	}
	Put(view, viewport);
	// A new view is only noted, as drawing a layer includes a costly read-back that pays off only
	// if the view repeats. For the views A, B, B, B the answers are false, false, true and true,
	// with the layer drawn at the third call.
	if (view != m_View)
	{
		m_View = std::move(view);
		m_Drawn = false;
		return false;
	}
	if (!m_Drawn && (!LoadEffect() || !DrawLayer(draw, *target.Get(), *depth.Get(), viewport)))
	{
		// After a failure the next call only notes the view again, and the one after it makes a
		// new attempt.
		m_View.clear();
		return false;
	}
	m_Drawn = true;
	return true;
}

bool CViewLayer::Serve(std::vector<uint32_t> view, const std::function<void()>& draw)
{
	if (!Prepare(std::move(view), draw))
		return false;
	Lay();
	return true;
}
