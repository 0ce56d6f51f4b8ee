/*
 * Builds a button's sprite from its definition, registers it with the manager and keeps its look
 * in step with the control state. Input changes the state in CGuiControl; RefreshAppearance then
 * maps that state to one of four sprite states and plays a sound when the look changes. Position,
 * sprite state and frame are also kept in the button, so that TakeSprite can give them to a
 * replacement sprite. Without a sprite the button still exists, and most operations on the look do
 * nothing.
 */
#include "gui/GuiButton.h"

#include "graphics/2DGfxType.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteObject.h"
#include "graphics/TextRenderObject.h"
#include "graphics/TextSpriteObject.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"

// The member order matters: CreateSpriteObject reads m_Definition and m_Graphics, and the click
// sound asks m_Sprite for its type, so those members must stay declared before the ones that use
// them.
CGuiButton::CGuiButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CRenderObject* renderParent, SPoint area,
	const CGuiType* type)
	: CGuiControl(type, &manager)
	, m_Definition(definition)
	, m_Graphics(graphics)
	, m_Position(definition.position)
	, m_Sprite(graphics, CreateSpriteObject(definition.spriteType, renderParent), renderParent)
	, m_Area(area)
	, m_OverSound(FindGuiSound(definition.overSound, definition.name))
	, m_DownSound(FindGuiSound(definition.downSound, definition.name))
	, m_UpSound(FindGuiSound(definition.upSound, definition.name))
	, m_ClickSound(FindGuiSound(definition.clickSound, SpriteClickSound(m_Sprite.Get()), manager.GetName(), definition.name))
	, m_Scale(definition.scale)
	, m_Text(definition.buttonText)
	, m_Font(FindGuiFont(graphics, definition.buttonFont, definition.name))
{
	// Set before the early return, so a button without a sprite still answers its shortcut.
	SetShortcut(definition.shortcut);
	if (m_Sprite.Get() == nullptr)
	{
		// A filled sprite type that failed was already reported while the sprite was created; only
		// the empty one passed without a message.
		if (definition.spriteType.empty())
			ReportMissingGuiAsset("sprite or text", "", definition.name);
		return;
	}
	// A plain text was built at the definition's position and is left there; the orientation
	// offset reaches it only with a later SetPosition or SetArea.
	if (!definition.spriteType.empty())
		SetPosition(definition.position);
	if (auto* sprite = dynamic_cast<CSpriteObject*>(m_Sprite.Get()))
		sprite->SetOrientation(definition.rotation);
	manager.GetRegistry().Register(this, m_Sprite.Get());
	m_Sprite.SetState(1);
}

CGuiButton::~CGuiButton()
{
	GetManager()->GetRegistry().Unregister(this);
}

// Text counts only together with a font. Both without a sprite type give a plain text, both with
// one give a text sprite, and anything else falls through to a plain sprite, so a text without a
// font is not shown.
CRenderObject* CGuiButton::CreateSpriteObject(const std::string& spriteType, CRenderObject* parent)
{
	const SButtonDefinition& d = m_Definition;
	const bool hasText = !d.buttonText.empty() && !d.buttonFont.empty();
	if (hasText && spriteType.empty())
	{
		auto* text = new CTextRenderObject(m_Graphics, d.buttonFont, STextPair{d.position.x, d.position.y}, d.size.x, d.size.y, d.buttonText,
			STextPair{d.borderSize.x, d.borderSize.y}, d.format, ORIENTATION_UPPER_LEFT, STextPair{}, false, false);
		text->AttachLast(parent != nullptr ? parent : &m_Graphics.GetInterfaceRoot());
		return text;
	}
	if (hasText)
	{
		CRenderObject* sprite = m_Graphics.CreateTextSprite(spriteType, d.buttonText, d.buttonFont, "", static_cast<uint16_t>(d.size.x),
			static_cast<uint16_t>(d.size.y), parent, d.format, false, d.borderSize.x, d.borderSize.y);
		if (sprite == nullptr)
			ReportMissingGuiAsset("text sprite type", spriteType, d.name);
		return sprite;
	}
	return CreateGuiSprite(m_Graphics, spriteType, parent, d.name);
}

void CGuiButton::HandleInput(CInputEvent& event, CMouse* mouse)
{
	// A button without a render parent has nothing that could hide it, so its input goes through.
	const CRenderObject* parent = m_Sprite.GetRenderParent();
	if (parent != nullptr && !parent->AreChildrenShown())
		return;
	CGuiControl::HandleInput(event, mouse);
}

void CGuiButton::Release()
{
	m_Sprite.Withdraw();
	CGuiObject::Release();
}

void CGuiButton::Show()
{
	if (IsHeldHidden())
		return;
	SetVisible(true);
	m_Sprite.Show(true);
}

void CGuiButton::Hide()
{
	SetVisible(false);
	m_Sprite.Show(false);
}

void CGuiButton::SetFrame(int frame)
{
	// Remembered even without a sprite, for GetFrame and for the next sprite that TakeSprite sets
	// up.
	m_Frame = frame;
	if (m_Sprite.Get() != nullptr)
		m_Sprite.Get()->SetFrameIndex(static_cast<int16_t>(frame));
}

int CGuiButton::GetFrame() const
{
	return m_Sprite.Get() != nullptr ? m_Sprite.Get()->GetFrameIndex() : m_Frame;
}

SPoint CGuiButton::GetScreenPosition() const
{
	return m_Sprite.GetScreenPosition();
}

void CGuiButton::SetRenderParent(CRenderObject* parent)
{
	m_Sprite.SetRenderParent(parent);
}

void CGuiButton::AttachToLayer()
{
	m_Sprite.AttachToLayer();
}

void CGuiButton::DetachFromLayers()
{
	m_Sprite.DetachFromLayers();
}

void CGuiButton::SetPosition(SPoint position)
{
	// The position is kept without the offset, so anchoring again does not add offsets up. With
	// position 10,5 and an offset of 100,0 the sprite goes to 110,5, while GetPosition still
	// answers 10,5.
	m_Position = position;
	const SPoint offset = OrientationOffset(m_Definition.orientation, m_Area);
	m_Sprite.SetPosition(SPoint{position.x + offset.x, position.y + offset.y});
}

void CGuiButton::SetArea(SPoint area)
{
	m_Area = area;
	SetPosition(m_Position);
}

void CGuiButton::SetText(const std::string& text, CFont* font)
{
	m_Text = text;
	// A font passed in serves this call only; m_Font stays the default for later calls.
	if (m_Sprite.Get() != nullptr)
		m_Sprite.Get()->SetText(&m_Graphics, text, font != nullptr ? font : m_Font, m_Definition.format);
}

void CGuiButton::SetSpriteObject(CRenderObject* object)
{
	if (object == nullptr)
		return;
	m_Sprite.Replace(object);
	TakeSprite(object);
	object->SetScale(m_Scale);
}

void CGuiButton::SetSpriteByName(const std::string& name)
{
	// Checked before anything is created, so an unknown name keeps the current sprite and logs
	// nothing.
	if (m_Graphics.GetSpriteType(name) == nullptr)
		return;
	CRenderObject* object = CreateSpriteObject(name, m_Sprite.GetRenderParent());
	if (object == nullptr)
		return;
	m_Sprite.Replace(object);
	TakeSprite(object);
}

// Moves the registration from the old sprite to the new one, then restores state, frame and
// anchored position, so the swap does not reset the button. The object must not be null.
void CGuiButton::TakeSprite(CRenderObject* object)
{
	GetManager()->GetRegistry().Unregister(this);
	GetManager()->GetRegistry().Register(this, object);
	object->SetFrame(m_SpriteState);
	object->SetFrameIndex(static_cast<int16_t>(m_Frame));
	SetPosition(m_Position);
}

const std::string& CGuiButton::GetSpriteName() const
{
	static const std::string none;
	const auto* sprite = dynamic_cast<const C2DGfxObject*>(m_Sprite.Get());
	return sprite != nullptr && sprite->GetGfxType() != nullptr ? sprite->GetGfxType()->GetName() : none;
}

void CGuiButton::SetAlpha(float alpha)
{
	if (auto* sprite = dynamic_cast<CSpriteObject*>(m_Sprite.Get()))
		sprite->SetAlpha(alpha);
}

void CGuiButton::SetScale(float scale)
{
	if (m_Sprite.Get() != nullptr)
		m_Sprite.Get()->SetScale(scale);
}

// The mouse paths of CGuiControl call this after telling the listeners; its shortcut path does
// not, so a shortcut makes no click sound here.
void CGuiButton::OnClicked()
{
	PlayGuiSound(m_ClickSound);
}

void CGuiButton::RefreshAppearance(CMouse* mouse)
{
	(void)mouse;
	// Runs on every UpdateFrame, so the looks below compare with m_SpriteState to play a sound on
	// a change only.
	switch (GetButtonState())
	{
	case STATE_NORMAL:
		ShowNormal();
		break;
	case STATE_PRESSED:
		ShowPressed();
		break;
	case STATE_HOVER:
		ShowHover();
		break;
	case STATE_DISABLED:
		ShowDisabled();
		break;
	default:
		break;
	}
}

void CGuiButton::ShowNormal()
{
	// The sprite state starts at 1, so a new button is silent on its first update.
	if (m_SpriteState != 1)
		PlayGuiSound(m_UpSound);
	ShowState(1);
}

void CGuiButton::ShowPressed()
{
	if (m_SpriteState != 2)
		PlayGuiSound(m_DownSound);
	ShowState(2);
}

void CGuiButton::ShowHover()
{
	// After a click the look goes from 2 to 3, so the over sound plays and OnChange is sent again
	// although the mouse never left the button.
	if (m_SpriteState != 3)
	{
		PlayGuiSound(m_OverSound);
		Notify([](CGuiCallback* listener) { listener->OnChange(); });
	}
	ShowState(3);
}

void CGuiButton::ShowDisabled()
{
	ShowState(4);
}

void CGuiButton::ShowState(int spriteState)
{
	// Stored before the sprite is told, and kept without a sprite too, since the sound checks rely
	// on it.
	m_SpriteState = spriteState;
	m_Sprite.SetState(spriteState);
}
