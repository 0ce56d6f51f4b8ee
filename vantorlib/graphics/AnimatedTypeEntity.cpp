/*
 * Poses and draws one placed model whose animated type can be shared with other entities. Each
 * draw path goes through PrepareRender, which takes the time, writes frame and world matrix into
 * the type and places the attachments, so the draw must follow before another entity poses the
 * same type. Textures are held only while the entity is shown, and a change of name or colour mode
 * releases and reloads them around the change.
 */
#include "graphics/AnimatedTypeEntity.h"

#include "core/InterfaceClock.h"
#include "graphics/AnimatedType.h"
#include "graphics/Graphics.h"
#include "graphics/Scene.h"
#include "graphics/TextureManager.h"

namespace
{
// The clock offsets of the entities spread over this many seconds.
constexpr float ANIMATION_OFFSET_SPAN = 5.0f;
// Turns a 31-bit draw into a fraction: 1073741824 / 2147483648 is 0.5, which gives an offset of
// 2.5 seconds.
constexpr float OFFSET_DRAW_RANGE = 2147483648.0f;
}

CAnimatedTypeEntity::CAnimatedTypeEntity(CAnimatedType& type, CTextureManager* textures)
	: CGfxEntity(&type)
	, m_AnimatedType(type)
	, m_Graphics(type.GetGraphics())
	, m_TimeOffset(static_cast<float>(type.GetRandom().Next() & 0x7FFFFFFF) / OFFSET_DRAW_RANGE * ANIMATION_OFFSET_SPAN)
	, m_Textures(textures)
	, m_TextureName(type.GetTextureFile())
{
}

CAnimatedTypeEntity::~CAnimatedTypeEntity()
{
	// Hides first because Hide still walks the attachments, which are deleted next.
	Hide();
	for (SAttachment& attachment : m_Attachments)
		m_Graphics.DeleteObject(attachment.object, attachment.object->GetOwner());
	if (m_PlayOnce)
		m_Graphics.RemoveTimedObject(this);
}

std::string CAnimatedTypeEntity::ColourTextureName(const std::string& textureName)
{
	std::string name = textureName;
	// A name such as cannon.tga becomes cannon_col here, and the ending added below makes it
	// cannon_color.tga.
	const size_t tga = name.find(".tga");
	if (tga != std::string::npos)
		name.replace(tga, 4, "_col");
	return name + "or.tga";
}

void CAnimatedTypeEntity::TakeClockTurn()
{
	// Several passes in one presented frame, such as shadow and model, share one time and so show
	// the same animation frame.
	if (m_Graphics.GetPresentedFrameCount() == m_LastPresentedFrame)
		return;
	m_LastPresentedFrame = m_Graphics.GetPresentedFrameCount();
	m_Time = static_cast<float>(CInterfaceClock::GetSeconds()) + m_TimeOffset;
}

void CAnimatedTypeEntity::PrepareRender()
{
	TakeClockTurn();
	++m_Poses;
	m_AnimatedType.SetTime(m_Time);
	m_AnimatedType.SetWorldMatrix(GetWorldMatrix());
	if (m_PlayOnce && m_AnimatedType.GetCurrentFrame() == m_AnimatedType.GetFrameCount() - 1)
		Finish();
	PlaceAttachments();
}

void CAnimatedTypeEntity::Finish()
{
	Hide();
	Detach();
	if (CScene* scene = GetOwner())
		scene->Remove(this);
	SetFinished(true);
}

void CAnimatedTypeEntity::PlaceAttachments()
{
	// True at each pose that falls on this frame, so StartEffect can be called several times while
	// the frame stays current.
	const bool effectStart = m_AnimatedType.GetCurrentFrame() == static_cast<int>(m_AnimatedType.GetEffectStartFrame());
	for (SAttachment& attachment : m_Attachments)
	{
		attachment.object->SetVisible(true);
		// The locator's matrix is relative to the model, so it comes first and the entity's world
		// matrix second.
		attachment.object->SetWorldMatrix(MatrixMultiply(m_AnimatedType.GetLocatorMatrix(attachment.locatorName), GetWorldMatrix()));
		if (effectStart)
			attachment.object->StartEffect();
	}
}

void CAnimatedTypeEntity::Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t)
{
	PrepareRender();
	if (m_ColourMode)
		m_AnimatedType.RenderColoured(m_Colours, m_BaseTexture, m_ColourTexture);
	else
		m_AnimatedType.Render(device, m_Texture);
}

void CAnimatedTypeEntity::RenderShadow(CGraphics& graphics)
{
	// Tested before posing, so a skipped shadow neither takes the clock's turn nor ends a single
	// play.
	if (!graphics.IsCastingAnimatedShadows() || !m_AnimatedType.CastsShadow() || !graphics.IsModelShadowInView(m_AnimatedType, GetWorldMatrix()))
		return;
	PrepareRender();
	graphics.DrawModelShadow(m_AnimatedType, GetWorldMatrix());
}

void CAnimatedTypeEntity::RenderSimple(CGraphics* graphics, int value)
{
	PrepareRender();
	m_AnimatedType.RenderGeometry(graphics, value);
}

void CAnimatedTypeEntity::Show()
{
	// The guard keeps one AddRef and one texture load per shown period, matching the single
	// release in Hide.
	if (!IsShown())
	{
		m_AnimatedType.AddRef();
		LoadTextures();
		CGfxEntity::Show();
	}
	for (SAttachment& attachment : m_Attachments)
		attachment.object->Show();
}

void CAnimatedTypeEntity::Hide()
{
	if (!IsShown())
		return;
	m_AnimatedType.Release();
	ReleaseTextures();
	for (SAttachment& attachment : m_Attachments)
		attachment.object->Hide();
	CGfxEntity::Hide();
}

void CAnimatedTypeEntity::LoadTextures()
{
	if (m_TextureName.empty())
		return;
	if (!m_ColourMode)
	{
		m_Texture = m_Textures->GetTexture(m_Textures->LoadTexture(m_TextureName, true, false));
		return;
	}
	CTextureManager& textures = m_Graphics.GetTextureManager();
	m_BaseTextureIndex = textures.LoadTexture(m_TextureName, true, false);
	m_BaseTexture = textures.GetTexture(m_BaseTextureIndex);
	m_ColourTextureIndex = textures.LoadTexture(ColourTextureName(m_TextureName), false, false);
	if (m_ColourTextureIndex >= 0)
		m_ColourTexture = textures.GetTexture(m_ColourTextureIndex);
}

void CAnimatedTypeEntity::ReleaseTextures()
{
	if (m_TextureName.empty())
		return;
	if (!m_ColourMode)
	{
		m_Textures->ReleaseTextureByName(m_TextureName);
		m_Texture = nullptr;
		return;
	}
	CTextureManager& textures = m_Graphics.GetTextureManager();
	textures.ReleaseTexture(m_BaseTextureIndex);
	if (m_ColourTextureIndex >= 0)
		textures.ReleaseTexture(m_ColourTextureIndex);
	m_BaseTexture = m_ColourTexture = nullptr;
	m_BaseTextureIndex = m_ColourTextureIndex = -1;
}

bool CAnimatedTypeEntity::SetName(const std::string& name)
{
	if (name.empty())
		return false;
	// A shown entity holds one reference to its texture: it moves to the new name.
	const bool shown = IsShown();
	// The plain mode releases by the stored name, so this must run before the name is replaced, or
	// the old texture would keep its reference.
	if (shown)
		ReleaseTextures();
	m_TextureName = name;
	if (shown)
		LoadTextures();
	return true;
}

void CAnimatedTypeEntity::SetPlayOnce(bool)
{
	if (!m_PlayOnce)
		m_Graphics.AddTimedObject(this);
	m_PlayOnce = true;
}

uint16_t CAnimatedTypeEntity::GetEffectStartFrame() const
{
	return m_AnimatedType.GetEffectStartFrame();
}

void CAnimatedTypeEntity::Attach(const std::string& locatorName, CGfxEntity* object)
{
	m_Graphics.RemoveTimedObject(object);
	m_Attachments.push_back({locatorName, object});
	if (IsShown())
		object->Show();
}

void CAnimatedTypeEntity::SetColourMode(bool colourMode)
{
	const bool shown = IsShown();
	// LoadTextures and ReleaseTextures choose their fields by the mode, so the release must see
	// the old mode and the load the new one.
	if (shown)
		ReleaseTextures();
	m_ColourMode = colourMode;
	if (shown)
		LoadTextures();
}

void CAnimatedTypeEntity::SetOwnerColour(const CColor& colour)
{
	CGfxEntity::SetOwnerColour(colour);
	// Switches only on a real change, since switching reloads a shown entity's textures. Red after
	// white turns the mode on; blue after red only replaces the colours.
	if (m_ColourMode != !colour.IsWhite())
		SetColourMode(!colour.IsWhite());
	const SVector4 white{1.0f, 1.0f, 1.0f, 1.0f};
	SetColours({colour.GetRed(), colour.GetGreen(), colour.GetBlue(), 1.0f}, white, white);
}

void CAnimatedTypeEntity::SetColours(const SVector4& first, const SVector4& second, const SVector4& third)
{
	m_Colours[0] = first;
	m_Colours[1] = second;
	m_Colours[2] = third;
}
