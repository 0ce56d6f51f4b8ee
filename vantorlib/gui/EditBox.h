// The one-line text input control: the caret's line of an embedded text editor drawn by a text sprite, a blinking
// cursor at the caret, a keyboard filter, refused characters and an optional mask for passwords.
#pragma once

#include <memory>
#include <string>

#include "core/Clock.h"
#include "graphics/TextInputWidget.h"
#include "gui/ControlSprite.h"
#include "gui/EditBoxDefinition.h"
#include "gui/GuiObject.h"
#include "gui/TextEditor.h"

class CFont;
class CGraphics;

class CEditBox : public CGuiObject, public CTextInputWidget
{
public:
	// The editor holds at most 250 characters and keeps within the box's height; the cursor is the sprite type
	// "cursor" (none when it is missing). The clock times the blink.
	CEditBox(CGraphics& graphics, CGuiManager& manager, const SEditBoxDefinition& definition, CRenderObject* renderParent, SPoint parentSize,
		const CGuiType* type = nullptr, std::unique_ptr<CClock> clock = nullptr);
	~CEditBox() override;

	// Views change the text here and call RefreshText after, which also puts the cursor at the caret. A text set so,
	// or given by the definition, is selected whole when the box takes the focus, so that typing replaces it; the
	// selection shows in yellow.
	CTextEditor& GetEditor() { return m_Editor; }
	void RefreshText();
	// Every character shows as the mask; a masked box never copies or cuts.
	void SetMask(const std::string& mask);
	const std::string& GetMaskedLine() const { return m_MaskedLine; }
	// The line the text sprite was last given.
	const std::string& GetShownText() const { return m_ShownText; }
	void AddRejectedChar(char character) { m_Rejected += character; }
	void SetLocked(bool locked) { m_Locked = locked; }
	// A box whose given text is the start of a line to go on with (a chat's reply) keeps it unselected on focus.
	void SetSelectsGivenText(bool selects) { m_SelectsGivenText = selects; }
	void Activate() { m_Active = true; }
	void Deactivate() { m_Active = false; }
	void SetPosition(SPoint position);
	const SEditBoxDefinition& GetDefinition() const { return m_Definition; }
	SPoint GetParentSize() const { return m_ParentSize; }
	SPoint GetCreationPosition() const { return m_CreationPosition; }
	SPoint GetScreenPosition() const { return m_Text.GetScreenPosition(); }
	CRenderObject* GetTextSprite() const { return m_Text.Get(); }
	// Relative to the render parent, as the text.
	SPoint GetCursorPosition() const { return m_CursorPosition; }
	bool IsCursorShown() const;

	// Asks for the focus when pressed; while active, gives the editor the key stored in the object (the cursor
	// hides at once after one), blinks and places the cursor.
	void Tick(CMouse* mouse);

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override;
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void OnFocusGained() override;
	void OnFocusLost() override;
	bool CanTakeFocus() const override { return IsVisible() && !m_Locked; }
	void SetRenderParent(CRenderObject* parent) override;

	bool IsActive() const override { return m_Active && IsVisible(); }
	void ApplyEditCommand(int command) override;
	void Cancel() override;
	void OnCharacter(int character) override;
	void OnCursorMove(int x, int y) override;
	// Handed on to the interface, which sees the click as the window would have queued it: another control takes
	// it, or a press outside every control takes the focus away.
	void OnLeftButton(bool down) override;

private:
	// The box never takes Tab: the interface gets the key-down and moves the focus.
	void PassKeyOn(int key);
	// Gives the text sprite the caret's line and places the cursor.
	void ShowEditorText();
	// The caret's line with the selected part in the selection's colour.
	std::string MarkSelection(const std::string& line);
	// A single line wider than the box: while typed in, the part around the caret, else its beginning cut short;
	// false when the line fits as it is.
	bool KeepOnOneLine(std::string& line);
	// Runs the key through the filter into the editor, Return in a one-line box then confirming the window the box is
	// in; false when the key is refused.
	bool OfferKey(int key, int message);
	bool IsRefused(int key, int message) const;
	// A left press over the box asks for the focus.
	bool RequestFocusOnPress(CMouse* mouse);
	SPoint Corner() const;
	// At the caret, beside the text.
	void PlaceCursor();
	void ShowCursor(bool shown);

	CTextEditor m_Editor;
	CGraphics& m_Graphics;
	SEditBoxDefinition m_Definition;
	CControlSprite m_Text;
	CControlSprite m_Cursor;
	SPoint m_CreationPosition;
	SPoint m_Position;
	SPoint m_ParentSize;
	SPoint m_CursorPosition;
	CFont* m_Font;
	bool m_Active = false;
	bool m_Locked = false;
	int m_BlinkPhase = 0;
	int m_PreviousBlinkPhase = 1;
	std::unique_ptr<CClock> m_BlinkClock;
	bool m_TextChanged = false;
	// The player has typed into the box since a view last set its text.
	bool m_Typed = false;
	bool m_SelectsGivenText = true;
	std::string m_Rejected;
	std::string m_Mask;
	std::string m_MaskedLine;
	std::string m_ShownText;
	// The width of the beginning of the line scrolled out of the box to the left.
	int m_ScrolledWidth = 0;
	// The pixels the caret takes after the last letter.
	static constexpr int CARET_ROOM = 3;
};
