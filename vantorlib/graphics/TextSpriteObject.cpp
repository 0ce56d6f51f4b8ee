/*
 * Renders a text over an optional background into a texture and draws it as a quad, possibly one
 * frame of several side by side. RenderText is the centre: it stores its arguments, takes the
 * background, and renders only when the signature of all inputs has changed. The result is copied
 * to a shared page where possible, and RebuildQuad points the quad at the page or at the text's
 * own texture. Hiding or a device loss drops the texture, and the stored arguments let
 * RenderStored make it again.
 */
#include "graphics/TextSpriteObject.h"

#include <algorithm>
#include <cmath>

#include "core/Utilities.h"
#include "graphics/ButtonState.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/InlineFlagSource.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextSpriteType.h"
#include "graphics/TextureManager.h"

namespace
{
	constexpr const char* BUTTON_EFFECT_FILE = "gfx/FX/buttonstate.fx";
	constexpr const char* BUTTON_EFFECT_KEY = "ButtonEffect";
	constexpr uint32_t TEXT_QUAD_FVF = FVF_XYZ | FVF_TEX1;

	// The layout must match TEXT_QUAD_FVF: three position floats, then one pair of texture
	// coordinates.
	struct STextQuadVertex
	{
		float x, y, z, u, v;
	};

	uint32_t PackSpriteScreenSize(const CGraphics& graphics)
	{
		return (static_cast<uint32_t>(graphics.GetScreenWidth()) & 0xFFFFu) | (static_cast<uint32_t>(graphics.GetScreenHeight()) << 16);
	}
}

CTextSpriteObject::CTextSpriteObject(CTextSpriteType& type, CGraphics& graphics)
	: C2DGfxObject(PackSpriteScreenSize(graphics)), m_Type(type), m_Graphics(&graphics), m_Listened(&graphics), m_BackgroundName(type.GetTextureFile())
{
	CEffectManager& effects = graphics.GetEffectManager();
	int effectIndex = type.GetEffectIndex();
	// Index 0 means the type brings no effect of its own, so the button effect is loaded instead.
	if (effectIndex == 0)
		effectIndex = effects.LoadEffect(BUTTON_EFFECT_FILE, BUTTON_EFFECT_KEY, graphics.GetDevice());
	CShaderEffect* effect = effects.GetEffect(effectIndex);
	SetEffect(effect);
	SetStateName("up");
	graphics.AddDeviceResource(this);
	m_Projection = MatrixOrthoRH(static_cast<float>(graphics.GetScreenWidth()), static_cast<float>(graphics.GetScreenHeight()), 0.0f, 1.0f);
	// Without an effect the parameters are not looked up; Render and IsInterfaceQuad both test for
	// the effect before they are used.
	if (effect != nullptr)
	{
		m_TextureParameter = effect->GetParameterByName(0, "tex0");
		m_MatrixParameter = effect->GetParameterByName(0, "WorldViewProjectionMatrix");
		m_OffsetParameter = effect->GetParameterByName(0, "vXOffset");
		m_ColorParameter = effect->GetParameterByName(0, "Color");
	}
}

CTextSpriteObject::~CTextSpriteObject()
{
	// m_Listened is the graphics this sprite registered with, whereas RenderText may have replaced
	// m_Graphics. Each is compared with the current graphics before it is called.
	if (GetGraphics() == m_Listened)
		m_Listened->RemoveDeviceResource(this);
	if (GetGraphics() == m_Graphics)
		ReleaseSlot();
	m_TextTexture.Reset();
	m_Quad.Release();
	ReleaseBackground();
}

const std::string& CTextSpriteObject::GetTypeString() const
{
	return m_Type.GetClickSound();
}

C2DGfxType* CTextSpriteObject::GetGfxType() const
{
	return &m_Type;
}

void CTextSpriteObject::UpdateState()
{
	SetStateName(ButtonStateTechnique(m_ButtonState));
}

CFont* CTextSpriteObject::FindFont(const std::string& name) const
{
	// Null as well when the name belongs to something that is not a CFont.
	return m_Graphics != nullptr ? dynamic_cast<CFont*>(m_Graphics->GetFont(name)) : nullptr;
}

void CTextSpriteObject::ReleaseBackground()
{
	// Gives back the one hold TakeBackground took; clearing the flag makes a second call do
	// nothing.
	if (m_BackgroundHeld && m_Graphics != nullptr)
		m_Graphics->GetTextureManager().ReleaseTexture(m_BackgroundSlot);
	m_BackgroundHeld = false;
	m_BackgroundSlot = -1;
}

void CTextSpriteObject::TakeBackground(const std::string& name)
{
	const std::string& wanted = name.empty() ? m_Type.GetTextureFile() : name;
	// A background already held under this name is kept, so repeated text changes do not release
	// and load it again.
	if (wanted.empty() || (wanted == m_BackgroundName && m_BackgroundHeld))
		return;
	ReleaseBackground();
	m_BackgroundName = wanted;
	CTextureManager& textures = m_Graphics->GetTextureManager();
	m_BackgroundSlot = textures.LoadPaddedTexture(m_BackgroundName, true);
	m_BackgroundHeld = true;
	textures.GetTextureSize(m_BackgroundSlot, m_BackgroundWidth, m_BackgroundHeight);
}

void CTextSpriteObject::RenderText(CGraphics* graphics, const std::string& text, const std::string& fontName,
	const std::string& backgroundName, uint16_t boxWidth, uint16_t boxHeight, int textX, int textY, int format, bool flag)
{
	// Still set when this call ends, so that Show and OnResetDevice go through RenderStored later.
	m_NeedsRender = true;
	m_Graphics = graphics;
	m_Text = text;
	m_FontName = fontName;
	m_Format = format;
	m_Flag = flag;
	m_BoxWidth = boxWidth;
	m_BoxHeight = boxHeight;
	m_TextX = textX;
	m_TextY = textY;
	m_Frames = static_cast<int>(m_Type.GetFrameCount());
	// A hidden sprite only remembers what to render and holds no background; Show renders it from
	// these fields.
	if (!IsShown())
	{
		ReleaseBackground();
		m_BackgroundName = backgroundName.empty() ? m_Type.GetTextureFile() : backgroundName;
		return;
	}
	TakeBackground(backgroundName);
	// Without a background the box stands in for its size, which the frame layout and the
	// signature read.
	if (m_BackgroundName.empty())
	{
		m_BackgroundWidth = boxWidth;
		m_BackgroundHeight = boxHeight;
	}
	CFont* font = FindFont(fontName);
	if (font == nullptr)
		return;
	// Taken after TakeBackground, because the background's size and generation are part of it.
	// When it matches and the texture is still there, rendering, page copy and quad are all
	// skipped.
	std::string signature = RenderSignature(*font);
	if (m_TextTexture && signature == m_RenderedSignature)
		return;
	// The order matters: RenderFrames sets the sizes, PlaceInAtlas compares the slot with them,
	// and RebuildQuad needs both.
	RenderFrames(*font);
	PlaceInAtlas();
	m_RenderedSignature = m_TextTexture ? std::move(signature) : std::string();
	// The new text or background gives the sprite its size: the top-left corner it was placed at stays.
	KeepCornerAtHeight();
	RebuildQuad();
}

// Joins all that the rendered picture depends on into one string; an input left out here would let
// a stale picture stay. The zero byte before each part keeps neighbours apart: 1 and 23 differ
// from 12 and 3.
std::string CTextSpriteObject::RenderSignature(const CFont& font) const
{
	std::string signature = m_Text;
	for (const std::string* part : {&m_FontName, &m_BackgroundName})
		signature.append(1, '\0').append(*part);
	const int numbers[] = {m_BoxWidth, m_BoxHeight, m_TextX, m_TextY, m_Format, m_Flag ? 1 : 0, m_Frames, m_BackgroundWidth,
		m_BackgroundHeight, m_BackgroundHeld ? 1 : 0};
	for (int number : numbers)
		signature.append(1, '\0').append(std::to_string(number));
	// The face, the background's contents and, for a text that may show flags or the money sign, the pictures it shows.
	const CTextureManager& textures = m_Graphics->GetTextureManager();
	// These catch changes that leave names and sizes alike. A text without either sign records 0,
	// so a change of the inline pictures does not render it again.
	const uint64_t generations[] = {font.GetGeneration(),
		m_BackgroundHeld ? textures.GetTextureGeneration(m_BackgroundSlot) : 0,
		m_Text.find_first_of("@\xA4") != std::string::npos ? CInlineFlagSource::GetGeneration() : 0};
	for (uint64_t generation : generations)
		signature.append(1, '\0').append(std::to_string(generation));
	return signature;
}

void CTextSpriteObject::RenderFrames(CFont& font)
{
	CBaseTexture* background = m_BackgroundHeld ? m_Graphics->GetTextureManager().GetTexture(m_BackgroundSlot) : nullptr;
	STextPair textureSize{64, 64};
	STextPair boxSize{m_BackgroundWidth, m_BackgroundHeight};
	const STextPair offset{m_TextX, m_TextY};
	const STextPair layoutBox = GetLayoutBox();
	// A single frame takes its sizes from what the font reports back through textureSize and
	// boxSize.
	if (m_Frames < 2)
	{
		const int width = layoutBox.x;
		const int height = layoutBox.y;
		// Fitting works on a copy: m_Text stays whole for the signature and for later renderings
		// with another box.
		std::string shown = m_Text;
		// The text is fitted to the width its lines are wrapped in, which keeps clear of the right edge by a letter.
		if (m_Flag && height != 0)
			font.FitText(m_Text, shown, width - font.GetCharWidth(), height, offset);
		m_TextTexture = font.RenderToTexture(std::move(m_TextTexture), textureSize, boxSize, shown, background, width, height, offset, m_Format,
			m_Flag, 1, !m_Flag);
		m_RenderedWidth = boxSize.x;
		m_RenderedHeight = boxSize.y;
		m_TextureWidth = textureSize.x;
		m_TextureHeight = textureSize.y;
		return;
	}
	const int frameWidth = layoutBox.x;
	m_TextTexture = font.RenderToTexture(std::move(m_TextTexture), textureSize, boxSize, m_Text, background, frameWidth, m_BackgroundHeight,
		offset, m_Format, true, m_Frames, false);
	// Several frames have their size computed: a background 256 wide gives frames of 64, so three
	// frames take 192 and the texture counts as 256 wide.
	m_RenderedWidth = m_Frames * frameWidth;
	m_RenderedHeight = m_BackgroundHeight;
	m_TextureWidth = NextPowerOfTwo(m_RenderedWidth);
	m_TextureHeight = NextPowerOfTwo(m_RenderedHeight);
}

// Failing to get a slot is no error: the slot then holds nothing, and RebuildQuad keeps the
// coordinates of the text's own texture.
void CTextSpriteObject::PlaceInAtlas()
{
	CRenderDevice* device = m_Graphics != nullptr ? m_Graphics->GetDevice() : nullptr;
	if (!m_TextTexture || device == nullptr)
	{
		// Without this the sprite would go on holding a slot with its former text.
		ReleaseSlot();
		return;
	}
	// Storing gives back the slot held before.
	CTextAtlas& atlas = m_Graphics->GetTextAtlas();
	// The quad's coordinates are the texture's own, moved onto the page: a texture of another size than the sprite
	// counts with keeps being drawn itself.
	if (atlas.Store(*device, *m_TextTexture.Get(), m_Slot) && (m_Slot.width != m_TextureWidth || m_Slot.height != m_TextureHeight))
		atlas.Release(m_Slot);
}

void CTextSpriteObject::ReleaseSlot()
{
	// Release leaves the slot holding nothing, so Hide, a device loss and the destructor may each
	// call this in turn.
	if (m_Slot.IsHeld() && m_Graphics != nullptr)
		m_Graphics->GetTextAtlas().Release(m_Slot);
}

STextPair CTextSpriteObject::GetLayoutBox() const
{
	// Every frame takes a quarter of the background, whatever the count.
	if (m_Frames >= 2)
		return STextPair{static_cast<uint16_t>(static_cast<int>(static_cast<float>(m_BackgroundWidth) * 0.25f)), m_BackgroundHeight};
	int width = m_BoxWidth;
	int height = m_BoxHeight;
	// A missing side is filled from the background less the text's offset: 256 by 64 with the text
	// at 10, 4 gives 246 by 60. A side that was given stays.
	if (m_Flag && (width == 0 || height == 0) && !m_BackgroundName.empty())
	{
		if (height == 0)
			height = m_BackgroundHeight - m_TextY;
		if (width == 0)
			width = m_BackgroundWidth - m_TextX;
	}
	return STextPair{width, height};
}

void CTextSpriteObject::RebuildQuad()
{
	const int frames = std::max(m_Frames, 1);
	const int w = m_RenderedWidth / frames;
	const int h = m_RenderedHeight;
	// At least 1, since both are divisors and nothing may have been rendered yet.
	const float tw = static_cast<float>(std::max(m_TextureWidth, 1));
	const float th = static_cast<float>(std::max(m_TextureHeight, 1));
	const float left = m_InsetLeft;
	const float top = m_InsetTop;
	const float right = m_InsetRight;
	const float bottom = m_InsetBottom;
	// The step in u from one frame to the next: 192 rendered texels of 256, no insets and three
	// frames give 0.75 / 3 = 0.25.
	m_FrameWidth = ((static_cast<float>(m_RenderedWidth) - right) / tw - left / tw) / static_cast<float>(frames);
	// Insets that eat up the frame, or a size still 0, leave no quad.
	if (h - m_InsetBottom <= 0 || w - m_InsetRight <= 0 || w - m_InsetLeft <= 0 || m_Graphics == nullptr)
	{
		m_Quad.Release();
		return;
	}
	const float c = std::cos(GetRotation());
	const float s = std::sin(GetRotation());
	const float x1 = static_cast<float>(w) - right - 1.0f;
	const float y1 = static_cast<float>(h) - bottom - 1.0f;
	float u0 = left / tw;
	float u1 = u0 + m_FrameWidth;
	// The quad's y grows upward but v grows downward, so the upper edge, cut by the bottom inset,
	// takes the smaller v.
	float vTop = bottom / th;
	float vBottom = (static_cast<float>(h) - top) / th;
	if (m_Slot.IsHeld())
	{
		// The same texels, where the page holds them.
		constexpr float page = static_cast<float>(CTextAtlas::PAGE_SIZE);
		// Back to texels, moved by the slot's place, then divided by the page: slot x 2, texture
		// width 256 and u 0.5 give 130 / 1024.
		const auto across = [&](float u) { return (static_cast<float>(m_Slot.x) + u * tw) / page; };
		const auto down = [&](float v) { return (static_cast<float>(m_Slot.y) + v * th) / page; };
		u0 = across(u0);
		u1 = across(u1);
		vTop = down(vTop);
		vBottom = down(vBottom);
		// A distance, so it is scaled but not moved: 0.25 of a 256 texture becomes 0.0625 of the
		// page.
		m_FrameWidth *= tw / page;
	}
	// Strip order: lower left, upper left, lower right, upper right.
	const STextQuadVertex corners[4] = {{left, top, 1.0f, u0, vBottom}, {left, y1, 1.0f, u0, vTop}, {x1, top, 1.0f, u1, vBottom},
		{x1, y1, 1.0f, u1, vTop}};
	// The buffer is made once and refilled by later rebuilds until Release drops it.
	if (m_Quad.GetVertexBuffer() == nullptr)
	{
		m_Quad.SetPrimitiveKind(CPrimitivesContainer::KIND_STRIP);
		m_Quad.CreateVertices(m_Graphics->GetDevice(), 4, sizeof(STextQuadVertex), TEXT_QUAD_FVF, false, true);
	}
	auto* vertices = static_cast<STextQuadVertex*>(m_Quad.LockVertices());
	if (vertices == nullptr)
		return;
	// The rotation goes into the corners, about the sprite's origin. m_Corners keeps a copy for
	// FillInterfaceQuad, which therefore need not lock the buffer.
	for (int i = 0; i < 4; ++i)
	{
		const STextQuadVertex& corner = corners[i];
		vertices[i] = {corner.x * c - corner.y * s, corner.y * c + corner.x * s, corner.z, corner.u, corner.v};
		m_Corners[i] = {vertices[i].x, vertices[i].y, vertices[i].z, vertices[i].u, vertices[i].v};
	}
	m_Quad.UnlockVertices();
}

bool CTextSpriteObject::IsInterfaceQuad() const
{
	// FillInterfaceQuad adds only the world matrix's translation, so a matrix that does more must
	// go through Render.
	return m_TextTexture && m_Quad.GetVertexCount() == 4 && GetEffect() != nullptr && CInterfaceBatch::IsPlacedByTranslation(GetWorldMatrix());
}

// Gives a batch what Render would set on the effect, but with the frame's offset and the world
// translation already added to the corners.
void CTextSpriteObject::FillInterfaceQuad(SInterfaceQuad& quad)
{
	PrepareRender();
	quad.texture = GetDrawnTexture();
	quad.color = SVector4{1.0f, 1.0f, 1.0f, 1.0f};
	quad.textureParameter = m_TextureParameter;
	quad.colorParameter = m_ColorParameter;
	quad.offsetParameter = m_OffsetParameter;
	quad.matrixParameter = m_MatrixParameter;
	quad.projection = m_Projection;
	// The effect adds the frame's offset to u and places the corners by the world matrix's translation.
	const float offset = static_cast<float>(m_CurrentFrame) * m_FrameWidth;
	const SMatrix& world = GetWorldMatrix();
	for (int i = 0; i < 4; ++i)
	{
		const SInterfaceQuad::SVertex& corner = m_Corners[i];
		quad.corners[i] = {corner.x + world.m[3][0], corner.y + world.m[3][1], corner.z + world.m[3][2], corner.u + offset, corner.v};
	}
}

void CTextSpriteObject::Render(CGraphics*, CRenderDevice* device, const SMatrix* world, float, int16_t)
{
	// A sprite whose texture is gone tries to render its text again at the draw, provided its font
	// is found.
	if (!m_TextTexture)
		if (CFont* font = FindFont(m_FontName))
			SetText(m_Graphics, m_Text, font, 0);
	PrepareRender();
	if (!m_TextTexture)
	{
		// Still without a texture, the sprite takes the box as its size, so that GetSize and
		// HitTest answer with the box.
		m_RenderedWidth = m_BoxWidth;
		m_RenderedHeight = m_BoxHeight;
		RebuildQuad();
		return;
	}
	CShaderEffect* effect = GetEffect();
	if (effect == nullptr || device == nullptr)
		return;
	effect->SetMatrix(m_MatrixParameter, MatrixMultiply(world != nullptr ? *world : m_World, m_Projection));
	effect->SetTexture(m_TextureParameter, GetDrawnTexture());
	// Picks the frame by shifting u: frame 2 with a step of 0.25 reads from 0.5 on. The quad
	// itself stays as it is.
	effect->SetFloat(m_OffsetParameter, static_cast<float>(m_CurrentFrame) * m_FrameWidth);
	effect->SetVector(m_ColorParameter, SVector4{1.0f, 1.0f, 1.0f, 1.0f});
	effect->CommitChanges();
	m_Quad.Draw(device);
}

void CTextSpriteObject::RenderStored()
{
	ReleaseBackground();
	std::string background;
	// RenderText takes the name by reference and writes m_BackgroundName, so it gets a local copy.
	// With the background released above, TakeBackground loads it afresh.
	background.swap(m_BackgroundName);
	RenderText(m_Graphics, m_Text, m_FontName, background, m_BoxWidth, m_BoxHeight, m_TextX, m_TextY, m_Format, m_Flag);
}

void CTextSpriteObject::Show()
{
	const bool wasShown = IsShown();
	// Comes before rendering, because RenderText returns early while IsShown is false.
	C2DGfxObject::Show();
	if (m_NeedsRender && !wasShown)
		RenderStored();
}

void CTextSpriteObject::Hide()
{
	// A hidden sprite gives up its background, page slot and texture; the flag set below makes
	// Show render the text again.
	C2DGfxObject::Hide();
	ReleaseBackground();
	ReleaseSlot();
	if (m_TextTexture)
	{
		m_NeedsRender = true;
		m_TextTexture.Reset();
	}
}

float CTextSpriteObject::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	float screenX = 0.0f;
	float screenY = 0.0f;
	GetScreenPosition(screenX, screenY);
	const int px = static_cast<int16_t>(static_cast<int>(screenX));
	const int py = static_cast<int16_t>(static_cast<int>(screenY));
	const float c = std::cos(GetRotation());
	const float s = std::sin(GetRotation());
	// The point is taken from the lower left corner and turned back by the rotation, with v
	// negative above that corner. Unrotated at 100, 50 with height 20, the point 110, 60 gives u
	// 10 and v -10, a hit when the frame is wider than 10. The edges miss.
	const float dx = x - static_cast<float>(px);
	const float dy = y - static_cast<float>(py + m_RenderedHeight);
	const int u = static_cast<int16_t>(static_cast<int>(dx * c - dy * s));
	const int v = static_cast<int16_t>(static_cast<int>(dy * c + dx * s));
	const int w = m_RenderedWidth / std::max(m_Frames, 1);
	return 0 < u && u < w && -m_RenderedHeight < v && v < 0 ? 1.0f : 0.0f;
}

uint32_t CTextSpriteObject::GetSize() const
{
	// One frame's width, not the whole strip's: 192 by 32 in three frames reports 64 by 32.
	const int w = m_RenderedWidth / std::max(m_Frames, 1);
	return (static_cast<uint32_t>(w) & 0xFFFFu) | (static_cast<uint32_t>(m_RenderedHeight) << 16);
}

void CTextSpriteObject::SetSize(uint32_t)
{
	// The size asked for is ignored, as the rendered text decides it.
	RebuildQuad();
}

void CTextSpriteObject::SetText(CGraphics* graphics, const std::string& text, CFont* font, int format)
{
	m_Graphics = graphics;
	m_Text = text;
	m_FontName = font != nullptr ? font->GetName() : std::string();
	// Background, box and text offset stay those of the last call. The flag is set, so a single
	// frame's text is fitted when its layout height is not 0.
	RenderText(graphics, text, m_FontName, m_BackgroundName, m_BoxWidth, m_BoxHeight, m_TextX, m_TextY, format, true);
}

void CTextSpriteObject::SetTextFormatted(const std::string& text, const std::string& fontName, const std::string& backgroundName,
	uint16_t boxWidth, uint16_t boxHeight, int textX, int textY, int format, bool flag)
{
	RenderText(m_Graphics, text, fontName, backgroundName, boxWidth, boxHeight, textX, textY, format, flag);
}

uint32_t CTextSpriteObject::GetContentSize(uint32_t& out) const
{
	uint16_t width = 0;
	uint16_t height = 0;
	// Measures the text itself, not the rendered picture; without a font the size is 0.
	if (CFont* font = FindFont(m_FontName))
		font->MeasureText(m_Text, m_BoxWidth, m_BoxHeight, STextPair{m_TextX, m_TextY}, width, height);
	out = width | (static_cast<uint32_t>(height) << 16);
	return out;
}

void CTextSpriteObject::SetTextureArea(int16_t right, int16_t top)
{
	m_InsetRight = right;
	m_InsetTop = top;
	// Insets only trim the quad, so the text need not be rendered again.
	RebuildQuad();
}

void CTextSpriteObject::SetTextureArea2(int16_t left, int16_t bottom)
{
	m_InsetLeft = left;
	m_InsetBottom = bottom;
	RebuildQuad();
}

void CTextSpriteObject::OnLostDevice()
{
	ReleaseSlot();
	// With the texture gone, RenderText renders again even though the signature still matches.
	m_TextTexture.Reset();
	m_NeedsRender = true;
	m_Quad.Release();
}

void CTextSpriteObject::OnResetDevice()
{
	if (!m_NeedsRender)
		return;
	// Cleared before the call, since RenderText sets it again for the next loss.
	m_NeedsRender = false;
	RenderStored();
	// RenderText may return before it builds the quad, for a hidden sprite or a missing font; this
	// rebuilds it from the last known sizes.
	RebuildQuad();
}
