/*
 * Wraps one text render object as a GUI object. The constructor builds the text, hangs it in the
 * render tree and registers it; from then on calls pass through to it. The box keeps its own copy
 * of text, format and positions, because a change of format renders the text again. It takes no
 * input and does nothing per frame.
 */
#include "gui/InstantTextBox.h"

#include "graphics/Graphics.h"
#include "graphics/TextRenderObject.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"

namespace
{
	constexpr int INSTANT_FORMAT_RIGHT = 1;
}

CInstantTextBox::CInstantTextBox(CGraphics& graphics, CGuiManager& manager, const STextBoxDefinition& definition, CRenderObject* renderParent,
	SPoint parentSize, const CGuiType* type)
	: CGuiObject(type, &manager)
	, m_Graphics(graphics)
	, m_RenderParent(renderParent)
	, m_FontName(definition.font)
	, m_MaxWidth(definition.maxWidth)
	, m_Format(definition.format)
	, m_Text(definition.text)
	, m_CreationPosition(definition.position)
	, m_TextPosition(definition.position)
	, m_TextObject(std::make_unique<CTextRenderObject>(graphics, definition.font, STextPair{definition.position.x, definition.position.y},
		  definition.maxWidth, definition.maxHeight, definition.text, STextPair{definition.borderSize.x, definition.borderSize.y}, definition.format,
		  definition.orientation, STextPair{parentSize.x, parentSize.y}, definition.fixedSize, definition.alwaysTransparent))
{
	if (m_TextObject->GetFont() == nullptr)
		ReportMissingGuiAsset("font", definition.font, definition.name);
	// Without a parent the text hangs under the interface root, but m_RenderParent stays null.
	m_TextObject->AttachLast(renderParent != nullptr ? renderParent : &graphics.GetInterfaceRoot());
	manager.GetRegistry().Register(this, m_TextObject.get());
}

CInstantTextBox::~CInstantTextBox()
{
	// The registry must let go of the text object before the unique_ptr destroys it.
	GetManager()->GetRegistry().Unregister(this);
}

void CInstantTextBox::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)event;
	(void)mouse;
}

void CInstantTextBox::UpdateFrame(CMouse* mouse)
{
	(void)mouse;
}

void CInstantTextBox::Release()
{
	// The text leaves the render tree before the base class releases the box.
	m_TextObject->Detach();
	m_TextObject->Hide();
	CGuiObject::Release();
}

void CInstantTextBox::Show()
{
	// While held, Show changes neither the visible flag nor the text.
	if (m_HoldHidden)
		return;
	SetVisible(true);
	m_TextObject->Show();
}

void CInstantTextBox::Hide()
{
	SetVisible(false);
	m_TextObject->Hide();
}

SPoint CInstantTextBox::GetScreenPosition() const
{
	float x = 0.0f;
	float y = 0.0f;
	m_TextObject->GetScreenPosition(x, y);
	// With text at x 100 and a maximum width of 80, a right-aligned box reports 180 and the other
	// formats 100.
	const int right = m_Format == INSTANT_FORMAT_RIGHT ? m_MaxWidth : 0;
	return SPoint{static_cast<int16_t>(x) + right, static_cast<int16_t>(y)};
}

void CInstantTextBox::SetRenderParent(CRenderObject* parent)
{
	m_RenderParent = parent;
	m_TextObject->AttachLast(parent);
}

void CInstantTextBox::DetachText()
{
	m_RenderParent = nullptr;
	m_TextObject->Detach();
}

void CInstantTextBox::SetTextPosition(SPoint position)
{
	m_TextPosition = position;
	m_TextObject->SetPosition(position.x, position.y);
}

void CInstantTextBox::AttachToInterfaceRoot()
{
	// m_RenderParent is left alone, unlike in SetRenderParent.
	m_TextObject->AttachLast(&m_Graphics.GetInterfaceRoot());
}

uint32_t CInstantTextBox::GetSize() const
{
	return m_TextObject->GetSize();
}

void CInstantTextBox::SetText(const std::string& text, bool shorten)
{
	m_Text = text;
	m_TextObject->SetText(text, shorten);
}

void CInstantTextBox::SetFormat(int format)
{
	m_Format = format;
	// The format is applied by rendering the stored text again, so m_Text must be current.
	m_TextObject->SetText(&m_Graphics, m_Text, nullptr, format);
}

void CInstantTextBox::HideAndHold()
{
	// Hide comes first, then the flag blocks later Show calls. ReleaseHold just clears the flag;
	// the box stays hidden until Show is called again.
	Hide();
	m_HoldHidden = true;
}
