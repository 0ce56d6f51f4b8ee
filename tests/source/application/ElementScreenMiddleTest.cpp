// Where a click by an element's name lands: in the middle of what is drawn for it on the screen. An empty edit box
// takes the click in its box (its own position is its window's, and its text sprite is as wide as its text).
#include "InterfaceScreenFixture.h"

#include "application/ElementScreenPosition.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class ElementScreenMiddleTest : public CInterfaceScreenFixture
{
protected:
	void SetUp() override
	{
		CInterfaceScreenFixture::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		ASSERT_TRUE(m_Manager->ReadFile("interface/multiplayer.gui"));
		m_Manager->ResolveTypes();
	}
};

bool IsInside(SPoint point, SPoint corner, SPoint size)
{
	return point.x > corner.x && point.y > corner.y && point.x < corner.x + size.x && point.y < corner.y + size.y;
}
}

TEST_F(ElementScreenMiddleTest, TheMiddleOfAWindowAFieldAndAnEmptyEditBoxLieInWhatIsDrawnForThem)
{
	CFixedWindow* window = m_Manager->CreateWindow("naming_window");
	ASSERT_NE(window, nullptr);
	window->Show();
	window->SetPosition(SPoint{70, 90});
	const SPoint corner = window->GetPosition();
	const SPoint size = window->GetSize();
	// The field is drawn at (18, 50) of the window, 324 x 28; the edit box at (20, 52), 320 x 24, inside it.
	const SPoint field{corner.x + 18, corner.y + 50};
	auto* edit = dynamic_cast<CEditBox*>(window->Find(GUI_KIND_EDITBOX, "edit"));
	ASSERT_NE(edit, nullptr);
	edit->GetEditor().SetText("");
	edit->RefreshText();
	// A drawn frame places the sprites on the screen, as the program has drawn before any click.
	m_Graphics->BeginScene(true);
	m_Graphics->RenderInterface(false);
	m_Graphics->EndScene();
	const struct
	{
		const CGuiObject* element;
		SPoint corner, size;
	} cases[] = {
		{window, corner, size},
		{window->Find(GUI_KIND_BUTTON, "edit_field"), field, SPoint{324, 28}},
		{edit, field, SPoint{324, 28}},
	};
	for (const auto& c : cases)
	{
		ASSERT_NE(c.element, nullptr);
		SPoint middle;
		ASSERT_TRUE(GetElementScreenMiddle(*c.element, middle)) << c.element->GetTypeName();
		EXPECT_TRUE(IsInside(middle, c.corner, c.size)) << c.element->GetTypeName() << " at " << middle.x << ", " << middle.y;
		// Near the middle of the drawn box, not at its edge.
		EXPECT_LE(std::abs(middle.x - (c.corner.x + c.size.x / 2)), 4) << c.element->GetTypeName();
		EXPECT_LE(std::abs(middle.y - (c.corner.y + c.size.y / 2)), 4) << c.element->GetTypeName();
	}
	window->Release();
}
