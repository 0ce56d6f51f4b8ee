/*
 * Connects a text editor, which holds the text, caret and selection, with the two sprites that
 * draw the line and the cursor. Keys arrive as input events, stored keys, edit commands or
 * characters, and pass one filter in OfferKey before the editor sees them. After a change the
 * shown line is rebuilt: masked, scrolled or cut to the box, or marked with the selection, and the
 * cursor is placed from the same data. Focus decides between the scrolled and the cut form and
 * whether the cursor blinks.
 */
#include "gui/EditBox.h"

#include "core/Clock.h"
#include "core/InlineCodes.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "core/InterfaceClock.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/TextSpriteObject.h"
#include "graphics/TextWrap.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiPoint.h"

namespace
{
	constexpr int EditBoxMaxLength = 250;
	// The selected part of the line is drawn in yellow.
	constexpr const char* SelectionColor = "\xA7Y";
	constexpr const char* DefaultColor = "\xA7!";

	CRenderObject* CreateEditBoxText(CGraphics& graphics, const SEditBoxDefinition& d, CRenderObject* renderParent)
	{
		CTextSpriteObject* sprite = graphics.CreateTextSprite(d.name, d.text, d.font, d.textureFile, static_cast<uint16_t>(d.size.x),
			static_cast<uint16_t>(d.size.y), renderParent, 0, false, d.borderSize.x, d.borderSize.y);
		// The missing sprite is reported and null returned; the box still works as an editor, as
		// its sprite holder accepts null.
		if (sprite == nullptr)
			ReportMissingGuiAsset("text sprite type", d.name, d.name);
		return sprite;
	}

	// The characters a font that reads inline codes would take for one, or for the end of one.
	bool IsMarkupCharacter(int key)
	{
		// The range is checked before the cast, because a larger key would otherwise be cut down
		// to some unrelated character.
		return key == '"' || key == '}' || (key > 0 && key < 256 && CInlineCodes::OpensCode(static_cast<char>(key)));
	}
}

CEditBox::CEditBox(CGraphics& graphics, CGuiManager& manager, const SEditBoxDefinition& definition, CRenderObject* renderParent,
	SPoint parentSize, const CGuiType* type, std::unique_ptr<CClock> clock)
	: CGuiObject(type, &manager)
	, m_Editor(&manager.GetClipboard(), FindGuiFont(graphics, definition.font, definition.name))
	, m_Graphics(graphics)
	, m_Definition(definition)
	, m_Text(graphics, CreateEditBoxText(graphics, definition, renderParent), renderParent)
	, m_Cursor(graphics, graphics.CreateSprite("cursor", renderParent), renderParent)
	, m_CreationPosition(definition.position)
	, m_ParentSize(parentSize)
	, m_Font(FindGuiFont(graphics, definition.font, definition.name))
	, m_BlinkClock(clock != nullptr ? std::move(clock) : std::unique_ptr<CClock>(CInterfaceClock::CreateClock()))
{
	m_Editor.SetMaxLength(EditBoxMaxLength);
	// The editor gets the area inside the border on both sides: a box 200 wide with a border of 4
	// leaves 192.
	m_Editor.SetSize(definition.size.x - 2 * definition.borderSize.x, definition.size.y - 2 * definition.borderSize.y);
	m_Editor.SetText(definition.text);
	if (m_Text.Get() != nullptr)
	{
		m_Text.Get()->SetSize(PackPoint(definition.size));
		manager.GetRegistry().Register(this, m_Text.Get());
	}
	// Needs the editor's size and text already set, since it also places the cursor by the
	// editor's caret.
	SetPosition(definition.position);
	m_BlinkClock->Start();
	m_Cursor.Show(false);
	m_Editor.SetMultiLine(false);
}

CEditBox::~CEditBox()
{
	GetManager()->GetRegistry().Unregister(this);
}

SPoint CEditBox::Corner() const
{
	// The stored position is relative to the anchor point that the orientation picks in the
	// parent, so the anchor is added for drawing.
	const SPoint anchor = OrientationOffset(m_Definition.orientation, m_ParentSize);
	return SPoint{m_Position.x + anchor.x, m_Position.y + anchor.y};
}

void CEditBox::SetPosition(SPoint position)
{
	m_Position = position;
	const SPoint corner = Corner();
	m_Text.SetPosition(SPoint{corner.x + m_Definition.borderSize.x, corner.y + m_Definition.borderSize.y});
	PlaceCursor();
}

void CEditBox::SetMask(const std::string& mask)
{
	m_Mask = mask;
	m_Editor.SetConcealed(!mask.empty());
	ShowEditorText();
}

void CEditBox::RefreshText()
{
	// The text now counts as given rather than typed, so the next focus may select all of it.
	m_Typed = false;
	ShowEditorText();
}

void CEditBox::ShowEditorText()
{
	const std::vector<SWrappedLine>& lines = m_Editor.GetLines();
	std::string line;
	// The caret's line is limited to the last existing one; with no lines at all the shown line
	// stays empty.
	if (!lines.empty())
		line = lines[std::min(m_Editor.GetCaretLine(), static_cast<int>(lines.size()) - 1)].text;
	if (line.ends_with('\n'))
		line.pop_back();
	m_MaskedLine.clear();
	if (!m_Mask.empty())
	{
		// The mask is repeated once per char of the line, so "abc" with the mask "*" becomes
		// "***". The full masked line is kept, because PlaceCursor measures the caret in it.
		for (size_t i = 0; i < line.size(); ++i)
			m_MaskedLine += m_Mask;
		line = m_MaskedLine;
	}
	m_ScrolledWidth = 0;
	// A scrolled or shortened line gets no selection marks, as the selection's columns count from
	// the start of the whole line.
	if (!KeepOnOneLine(line))
		line = MarkSelection(line);
	m_ShownText = line;
	if (auto* sprite = dynamic_cast<CTextSpriteObject*>(m_Text.Get()))
		sprite->RenderText(&m_Graphics, line, m_Definition.font, m_Definition.textureFile, static_cast<uint16_t>(m_Definition.size.x),
			static_cast<uint16_t>(m_Definition.size.y), m_Definition.borderSize.x, m_Definition.borderSize.y, 0, false);
	// Has to follow the steps above, which set the masked line and scrolled width it reads.
	PlaceCursor();
}

bool CEditBox::KeepOnOneLine(std::string& line)
{
	// Whether the box draws the part on one line, as the text's sprite wraps it, with the room given after it.
	const auto fits = [this](const std::string& part, int room) {
		const int width = m_Definition.size.x - 2 * m_Definition.borderSize.x;
		return m_Font->GetTextWidth(part.data(), static_cast<int>(part.size())) + room <= width &&
			WrapBoxTextLines(part, m_Definition.size.x, m_Definition.borderSize.x, *m_Font).size() <= 1;
	};
	// False tells the caller that the line is unchanged; the scrolled width then stays at the 0
	// set there.
	if (!m_Editor.IsSingleLine() || m_Font == nullptr || line.empty() || fits(line, 0))
		return false;
	if (m_Active)
	{
		// While typed in, the line scrolls so that its part up to the caret stays in the box.
		const size_t caret = std::min(static_cast<size_t>(std::max(m_Editor.GetCaretColumn(), 0)), line.size());
		// With 10 pixels per character, a width of 100, a caret room of 5 and the caret at 15 of
		// 20 characters, first stops at 6, since 90 + 5 fits. The end then shrinks from 20 to 16,
		// and the scrolled width is 60.
		size_t first = 0;
		while (first < caret && !fits(line.substr(first, caret - first), CARET_ROOM))
			++first;
		// The end is cut back no further than the caret, so the part being typed stays visible.
		size_t end = line.size();
		while (end > caret && !fits(line.substr(first, end - first), 0))
			--end;
		m_ScrolledWidth = m_Font->GetTextWidth(line.data(), static_cast<int>(first));
		line = line.substr(first, end - first);
		return true;
	}
	// At rest, a line too long for the box shows its beginning, cut short.
	size_t kept = line.size();
	// With 10 pixels for each character and dot and a width of 100, seven characters remain before
	// the dots. If nothing fits, the dots stand alone.
	while (kept > 0 && !fits(line.substr(0, kept) + "...", 0))
		--kept;
	line = line.substr(0, kept) + "...";
	return true;
}

std::string CEditBox::MarkSelection(const std::string& line)
{
	const auto [first, end] = m_Editor.GetSelectionRange();
	// The range is used as columns of the first line, so a caret on another line leaves the text
	// unmarked. An end past the line would make substr throw.
	if (first == end || m_Editor.GetCaretLine() != 0 || end > line.size())
		return line;
	// For "hello" with the range 1 to 3 this gives "h", the selection colour, "el", the default
	// colour and "lo".
	return line.substr(0, first) + SelectionColor + line.substr(first, end - first) + DefaultColor + line.substr(end);
}

bool CEditBox::IsRefused(int key, int message) const
{
	const bool typed = message == MSG_CHAR;
	const bool keyDown = message == MSG_KEY_DOWN || message == MSG_SYS_KEY_DOWN;
	const bool control = CKeyPress::IsKeyHeld(KEY_CONTROL);
	const bool shift = CKeyPress::IsKeyHeld(KEY_SHIFT);
	// Besides typed characters, only key-down messages for Home, End, plain Left and Right, and
	// Delete without Shift get through.
	const bool accepted = typed || (keyDown && (key == KEY_HOME || key == KEY_END)) ||
		(keyDown && (key == KEY_LEFT || key == KEY_RIGHT) && !control && !shift) || (keyDown && key == KEY_DELETE && !shift);
	if (!accepted)
		return true;
	// The tests below are about characters; a key code must not reach them, or it would be
	// compared with the rejected characters by its number.
	if (!typed)
		return false;
	if (m_Font != nullptr && m_Font->HasFormatting() && IsMarkupCharacter(key))
		return true;
	return key == KEY_TAB || m_Rejected.find(static_cast<char>(key)) != std::string::npos;
}

bool CEditBox::OfferKey(int key, int message)
{
	if (IsRefused(key, message))
		return false;
	m_Editor.HandleKey(key, message);
	// UpdateFrame reads this flag once to hide the cursor, while m_Typed lasts until RefreshText.
	// Both are also set by keys that only move the caret.
	m_TextChanged = true;
	m_Typed = true;
	ShowEditorText();
	// The window is confirmed only after the editor has taken the key and the line is redrawn.
	if (key == KEY_RETURN && message == MSG_CHAR && !m_Editor.DoesEnterInsertNewline())
		GetManager()->ConfirmWindowOf(*this);
	return true;
}

bool CEditBox::RequestFocusOnPress(CMouse* mouse)
{
	// Tests whether the button is held, not whether it has just gone down, so it asks again for as
	// long as the pointer stays on the box.
	if (!IsHovered() || mouse == nullptr || !mouse->IsLeftDown())
		return false;
	RequestFocus();
	return true;
}

void CEditBox::HandleInput(CInputEvent& event, CMouse* mouse)
{
	if (event.m_isKey == 0)
	{
		if (RequestFocusOnPress(mouse))
			event.SetHandled();
		return;
	}
	if (!IsActive())
		return;
	// An empty key event is used up without reaching the editor. A key the filter refuses stays
	// unhandled, so that it can serve elsewhere.
	if (event.m_keyCode == 0 && event.m_message == 0)
		event.SetHandled();
	else if (OfferKey(event.m_keyCode, event.m_message))
		event.SetHandled();
}

void CEditBox::ShowCursor(bool shown)
{
	m_Cursor.Show(shown && IsVisible());
}

bool CEditBox::IsCursorShown() const
{
	return m_Cursor.Get() != nullptr && m_Cursor.Get()->IsShown();
}

void CEditBox::UpdateFrame(CMouse* mouse)
{
	(void)mouse;
	if (!IsActive())
		return;
	// Readings of 0.3, 0.6, 1.1 and 0.02 seconds show one cycle: phase 0, then phase 1, which
	// hides the cursor, then a clock restart with the phase still 1, then phase 0, which shows it
	// again.
	const double seconds = m_BlinkClock->GetSeconds();
	if (seconds < 0.5)
		m_BlinkPhase = 0;
	else if (seconds > 0.5 && seconds < 1.0)
		m_BlinkPhase = 1;
	else
	{
		m_BlinkClock->Reset();
		m_BlinkClock->Start();
	}
	if ((m_BlinkPhase == 1 && m_PreviousBlinkPhase == 0) || m_TextChanged)
		ShowCursor(false);
	else if (m_BlinkPhase == 0 && m_PreviousBlinkPhase == 1)
		ShowCursor(true);
	// Stored after the comparison, since the cursor is switched only on a change of phase.
	m_PreviousBlinkPhase = m_BlinkPhase;
	PlaceCursor();
	m_TextChanged = false;
}

void CEditBox::Tick(CMouse* mouse)
{
	RequestFocusOnPress(mouse);
	if (!IsActive())
		return;
	const int key = GetStoredKeyCode();
	const int message = GetStoredKeyMessage();
	// The stored key passes the same filter as a typed one; the text is refreshed before the cursor is placed, so that
	// it stands after a masked line's new last character.
	if (key != 0 || message != 0)
		OfferKey(key, message);
	UpdateFrame(mouse);
}

void CEditBox::PlaceCursor()
{
	const SPoint corner = Corner();
	// A masked line has other character widths than the real text, so the caret is measured in the
	// mask instead.
	const SPoint caret = m_MaskedLine.empty() ? m_Editor.GetCaretPixel() : m_Editor.GetCaretPixelIn(m_MaskedLine);
	// With offset 1, border 4, corner 100, caret 90 and scrolled width 60, the cursor's x is 1 + 4
	// + 100 + 90 - 60 = 135.
	m_CursorPosition = SPoint{m_Definition.cursorOffset.x + m_Definition.borderSize.x + corner.x + caret.x - m_ScrolledWidth,
		m_Definition.cursorOffset.y + m_Definition.borderSize.y + corner.y + caret.y};
	m_Cursor.SetPosition(m_CursorPosition);
}

void CEditBox::Release()
{
	m_Text.Withdraw();
	m_Cursor.Show(false);
	CGuiObject::Release();
}

void CEditBox::Show()
{
	// Set before ShowCursor, which keeps the cursor hidden on an invisible box.
	SetVisible(true);
	m_Text.Show(true);
	ShowCursor(m_Active);
}

void CEditBox::Hide()
{
	SetVisible(false);
	m_Text.Show(false);
	m_Cursor.Show(false);
}

void CEditBox::OnFocusGained()
{
	// A locked box does not become active, so its line keeps the resting form and no cursor
	// appears.
	if (m_Locked)
		return;
	m_Active = true;
	// A box that holds a text set for the player when it takes the focus selects it all, so that typing replaces it;
	// what the player typed himself stays as it is.
	if (m_SelectsGivenText && !m_Typed && !m_Editor.GetRawText().empty())
		m_Editor.SelectAll();
	ShowEditorText();
	ShowCursor(true);
}

void CEditBox::OnFocusLost()
{
	// Cleared before the redraw, so that a long line returns to its shortened beginning; the
	// selection is dropped first for the same reason, to lose its colour.
	m_Active = false;
	m_Cursor.Show(false);
	if (m_Editor.IsSelecting())
		m_Editor.Deselect();
	ShowEditorText();
}

void CEditBox::SetRenderParent(CRenderObject* parent)
{
	m_Text.SetRenderParent(parent);
	m_Cursor.SetRenderParent(parent);
}

void CEditBox::ApplyEditCommand(int command)
{
	// Commands become key messages, so they meet the same filter as real keys. Backspace and
	// Return go as characters because the filter refuses them as key-downs, and Tab, refused in
	// either form, is posted to the manager.
	switch (command)
	{
	case EDIT_HOME: OfferKey(KEY_HOME, MSG_KEY_DOWN); break;
	case EDIT_END: OfferKey(KEY_END, MSG_KEY_DOWN); break;
	case EDIT_LEFT: OfferKey(KEY_LEFT, MSG_KEY_DOWN); break;
	case EDIT_RIGHT: OfferKey(KEY_RIGHT, MSG_KEY_DOWN); break;
	case EDIT_DELETE: OfferKey(KEY_DELETE, MSG_KEY_DOWN); break;
	case EDIT_BACKSPACE: OfferKey(KEY_BACK, MSG_CHAR); break;
	case EDIT_TAB: PassKeyOn(KEY_TAB); break;
	case EDIT_RETURN: OfferKey(KEY_RETURN, MSG_CHAR); break;
	default: break;
	}
}

void CEditBox::Cancel()
{
	OnFocusLost();
}

void CEditBox::OnCharacter(int character)
{
	// Only the low byte is used: 0x141 arrives as 0x41.
	OfferKey(character & 0xFF, MSG_CHAR);
}

void CEditBox::OnCursorMove(int x, int y)
{
	(void)x;
	(void)y;
}

void CEditBox::OnLeftButton(bool down)
{
	CInputEvent event;
	event.InitMouseButton(nullptr, down ? CInputEvent::ACTION_PRESSED : CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_LEFT);
	// Posted to the manager as an ordinary event instead of being handled here, so focus is
	// decided on the usual input path.
	GetManager()->PostEvent(event);
}

void CEditBox::PassKeyOn(int key)
{
	CInputEvent event;
	event.InitKey(CKeyPress(key, MSG_KEY_DOWN));
	GetManager()->PostEvent(event);
}
