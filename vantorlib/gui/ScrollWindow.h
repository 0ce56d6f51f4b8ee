// A window whose buttons and text boxes move inside a fixed frame by two scrollbars ("Scroll" along the bottom,
// "Scroll2" along the right), cropped to the frame, with a background and four thin borders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/ButtonDefinition.h"
#include "gui/GuiObject.h"
#include "gui/ScrollbarDefinition.h"
#include "gui/ScrollbarListener.h"
#include "gui/TextBoxDefinition.h"

class CGraphics;
class CScrollWindowButton;
class CScrollbar;
class CTextBox;
class CWindowRoot;

struct SScrollWindowDefinition
{
	std::string name;
	SPoint position;
	SPoint size;
	SButtonDefinition background;
	SButtonDefinition horizontalBorder;
	SButtonDefinition verticalBorder;
	// Buttons named as the background or a border are those, not children.
	std::vector<SButtonDefinition> buttons;
	std::vector<STextBoxDefinition> textBoxes;
	// The scrollbar types "Scroll" and "Scroll2".
	SScrollbarDefinition horizontalScrollbar;
	SScrollbarDefinition verticalScrollbar;
};

class CScrollWindow : public CGuiObject, private CScrollbarListener
{
public:
	CScrollWindow(CGraphics& graphics, CGuiManager& manager, const SScrollWindowDefinition& definition, const CGuiType* type = nullptr);
	~CScrollWindow() override;

	void SetPosition(SPoint position);
	// A child button, else a text box, of that name.
	CGuiObject* FindChild(const std::string& name) const;
	CScrollWindowButton* FindButton(const std::string& name) const;
	CTextBox* FindTextBox(const std::string& name) const;
	CScrollbar* GetHorizontalScrollbar() const { return m_Horizontal; }
	CScrollbar* GetVerticalScrollbar() const { return m_Vertical; }
	SPoint GetScrollOffset() const { return m_ScrollOffset; }
	// The background's size.
	SPoint GetSize() const;
	// Releases the window, its children, its text boxes and its background.
	void ReleaseAll();
	CWindowRoot& GetRoot() const { return *m_Root; }

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override { (void)mouse; }
	void SetLayer(float layer) override;
	bool IsWindow() const override { return true; }
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetScope(const std::string& scope) override { (void)scope; }
	bool Contains(const CGuiObject* object) const override;

private:
	void OnChanged(CScrollbar* scrollbar) override;
	void OnScrollbarDeleted(CScrollbar* scrollbar) override;
	CScrollWindowButton* MakeButton(const SButtonDefinition& definition);
	CScrollbar* MakeScrollbar(const SScrollbarDefinition& definition, int length);
	bool Overflows(bool horizontal) const;
	void UpdateLayout();
	// The rectangles of every child and text box: position and size.
	std::vector<std::pair<SPoint, SPoint>> ContentRectangles() const;

	CGraphics& m_Graphics;
	SPoint m_Position;
	SPoint m_Size;
	std::unique_ptr<CWindowRoot> m_Root;
	CScrollWindowButton* m_Background;
	CScrollWindowButton* m_TopBorder;
	CScrollWindowButton* m_RightBorder;
	CScrollWindowButton* m_LeftBorder;
	CScrollWindowButton* m_BottomBorder;
	// With their names and the positions their types give them.
	template<class T>
	struct SScrollContent
	{
		std::string name;
		T* object;
		SPoint home;
	};
	std::vector<SScrollContent<CScrollWindowButton>> m_Children;
	std::vector<SScrollContent<CTextBox>> m_TextBoxes;
	CScrollbar* m_Horizontal = nullptr;
	CScrollbar* m_Vertical = nullptr;
	SPoint m_ScrollOffset;
};
