/*
 * Buttons, icons and text boxes are built from definitions, and the tests compare where they end
 * up with positions worked out by hand. Other tests drive frames through the controls and check
 * sprite frames, sounds, notices and tooltips. An orientation picks the anchor point in the parent
 * area and the definition's position is added to it. The sound system and the hand clock are
 * shared state, so SetUp installs and resets them and TearDown puts a silent system back before
 * the fixture's vectors go.
 */
#include <memory>

#include "ControlFixture.h"
#include "HandClock.h"
#include "core/NullSoundSystem.h"
#include "graphics/Scene.h"
#include "graphics/TextRenderObject.h"
#include "gui/3DButton.h"
#include "gui/GuiButton.h"
#include "gui/GuiOrientation.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/MultiSpriteButton.h"
#include "gui/TextBox.h"

namespace
{
	class CCountedSounds : public CNullSoundSystem
	{
	public:
		explicit CCountedSounds(std::vector<int>& started) : m_Started(started) {}
		// Starting a sound does not make it busy; only m_Busy decides what IsPlaying answers.
		void Play(std::int32_t index) override { m_Started.push_back(index); }
		bool IsPlaying(std::int32_t index) override { return index == m_Busy; }

		// The one index that counts as playing; -1 matches neither of the sounds used here.
		int m_Busy = -1;

	private:
		std::vector<int>& m_Started;
	};

	constexpr int OVER_SOUND = 211;
	constexpr int CLICK_SOUND = 212;

	class ControlPlacement : public CControlFixture
	{
	protected:
		void SetUp() override
		{
			CControlFixture::SetUp();
			CSoundSystem::RegisterSoundName("probe_over", OVER_SOUND);
			CSoundSystem::RegisterSoundName("probe_click", CLICK_SOUND);
			m_SoundSystem = new CCountedSounds(m_Sounds);
			SetSoundSystem(m_SoundSystem);
			CHandClock::Seconds() = 0.0;
			// The panel type that the three-dimensional button names as its mesh.
			ReadGfx("objectTypes = { panelType = { name = \"probe_plate\" textureFile = \"gfx/panel.tga\" } }");
		}

		void TearDown() override
		{
			SetSoundSystem(new CNullSoundSystem);
			CControlFixture::TearDown();
		}

		static SPoint PositionOf(const CRenderObject* object)
		{
			SPoint point;
			object->GetPosition(point.x, point.y);
			return point;
		}

		static SButtonDefinition ButtonDefinition()
		{
			SButtonDefinition definition;
			definition.name = "probe_sprite_button";
			definition.spriteType = "GFX_probe_button";
			definition.position = SPoint{10, 10};
			// No click sound is set, so a click is heard through the sprite type's "probe_click",
			// index 212.
			definition.overSound = "probe_over";
			return definition;
		}

		std::vector<int> m_Sounds;
		// Kept beside the installed system so that a test can set m_Busy.
		CCountedSounds* m_SoundSystem = nullptr;
	};

	// Press and release arrive in one frame, so no button is held any more when the update runs.
	const SControlFrame LEFT_CLICK{true, false, false, {CInputEvent{0, 0, 0, nullptr, PRESS, LEFT}, CInputEvent{0, 0, 0, nullptr, RELEASE, LEFT}}};
}

TEST_F(ControlPlacement, TextBoxesAreAnchoredByTheirOrientationWithinTheParent)
{
	struct
	{
		const char* orientation;
		int format;
		int maxWidth;
		SPoint position;
		SPoint parent;
		SPoint drawn;
	} cases[] = {
		{"LOWER_RIGHT", 0, 100, {-100, -20}, {800, 600}, {700, 580}},
		{"CENTER", 2, 101, {0, 0}, {801, 600}, {350, 300}},
		{"CENTER", 0, 101, {0, 0}, {801, 600}, {400, 300}},
		{"UPPER_LEFT", 0, 100, {5, 6}, {800, 600}, {5, 6}},
	};
	// LOWER_RIGHT gives 800 - 100 = 700 and 600 - 20 = 580. In the centre, 801 / 2 gives 400 in
	// whole numbers; format 2 then moves the box left by half its maximum width, 101 / 2 = 50, to
	// 350, while format 0 stays at 400. The height of 20 shifts nothing, so y is 300 in both.
	for (const auto& c : cases)
	{
		STextBoxDefinition definition;
		definition.name = "probe_text_box";
		definition.font = "vic_18";
		definition.orientation = ParseOrientation(c.orientation);
		definition.format = c.format;
		definition.maxWidth = c.maxWidth;
		definition.maxHeight = 20;
		definition.position = c.position;
		CTextBox box(*m_Graphics, *m_Manager, definition, nullptr, c.parent);
		EXPECT_EQ(PositionOf(box.GetTextSprite()), c.drawn) << c.orientation << " " << c.format;
	}
}

TEST_F(ControlPlacement, ATextBoxRendersOnlyANewTextAndKeepsHeldBoxesHidden)
{
	STextBoxDefinition definition;
	definition.name = "probe_text_box";
	definition.font = "vic_18";
	CTextBox box(*m_Graphics, *m_Manager, definition, nullptr, SPoint{});
	box.SetText("Talvora");
	box.SetText("Talvora");
	// Neither building the box nor repeating the same text renders; only the first SetText counts.
	EXPECT_EQ(box.GetRenderCount(), 1);
	box.HideAndHold();
	// Show has no effect while the box is held; it takes ReleaseAndShow to bring it back.
	box.Show();
	EXPECT_FALSE(box.IsVisible());
	box.ReleaseAndShow();
	EXPECT_TRUE(box.IsVisible());
}

TEST_F(ControlPlacement, AnInstantTextBoxOfNoSizeIsTwoHundredSquareAndRightTextReportsItsRightEdge)
{
	STextBoxDefinition definition;
	definition.name = "probe_instant";
	definition.font = "vic_18";
	definition.position = SPoint{30, 40};
	CInstantTextBox box(*m_Graphics, *m_Manager, definition, nullptr, SPoint{});
	EXPECT_EQ(box.GetTextObject().GetBoxWidth(), 200);
	EXPECT_EQ(box.GetTextObject().GetBoxHeight(), 200);

	// With format 1 the reported x is the right edge: the same position plus the maximum width of
	// 120.
	definition.format = 1;
	definition.maxWidth = 120;
	CInstantTextBox right(*m_Graphics, *m_Manager, definition, nullptr, SPoint{});
	EXPECT_EQ(right.GetScreenPosition().x, box.GetScreenPosition().x + 120);
}

TEST_F(ControlPlacement, ButtonsAndIconsArePlacedByTheirOrientationWithinTheArea)
{
	SButtonDefinition definition = ButtonDefinition();
	definition.orientation = ORIENTATION_CENTER;
	CGuiButton button(*m_Graphics, *m_Manager, definition, nullptr, SPoint{100, 50});
	// Half the area plus the position: 100 / 2 + 10 = 60 and 50 / 2 + 10 = 35. The button's own
	// size plays no part.
	EXPECT_EQ(PositionOf(button.GetSpriteObject()), (SPoint{60, 35}));

	CIcon::SPlacement placement;
	placement.position = SVector3{10.0f, -40.0f, 0.0f};
	placement.orientation = ORIENTATION_LOWER_LEFT;
	placement.area = SPoint{800, 600};
	CIcon icon(*m_Graphics, *m_Manager, "GFX_probe_mark", nullptr, placement, nullptr);
	// The lower edge is at 600, so an offset of -40 gives y 560.
	EXPECT_EQ(PositionOf(icon.GetSpriteObject()), (SPoint{10, 560}));
}

TEST_F(ControlPlacement, AMultiSpriteButtonFillsColumnsFromTheTopLeft)
{
	struct
	{
		int count;
		SPoint button;
		SPoint sprite;
		std::vector<SPoint> offsets;
	} cases[] = {
		{3, {30, 30}, {10, 10}, {{0, 20}, {0, 10}, {0, 0}}},
		{5, {100, 20}, {20, 10}, {{0, 10}, {0, 0}, {40, 10}, {40, 0}, {80, 10}}},
		{6, {100, 30}, {20, 10}, {{0, 20}, {0, 10}, {0, 0}, {40, 20}, {40, 10}, {40, 0}}},
		{3, {90, 5}, {30, 10}, {{0, 0}, {20, 0}, {40, 0}}},
	};
	// A column takes as many sprites as fit the button's height, but at least one: 20 / 10 gives
	// two, and a button 5 high still gets one. Within a column y starts at its largest and falls
	// by the sprite height. The column steps here equal the spare width divided by the whole
	// number of count / rows: for five names (100 - 20) / (5 / 2) = 40, and for the last case (90
	// - 30) / 3 = 20.
	for (const auto& c : cases)
		for (int i = 0; i < c.count; ++i)
			EXPECT_EQ(CMultiSpriteButton::GridOffset(i, c.count, c.button, c.sprite), c.offsets[i]) << c.count << " names, sprite " << i;
}

TEST_F(ControlPlacement, AMultiSpriteButtonsSpritesTakeItsLook)
{
	SButtonDefinition definition = ButtonDefinition();
	definition.buttonText = "never shown";
	definition.buttonFont = "vic_18";
	CMultiSpriteButton button(*m_Graphics, *m_Manager, definition, nullptr);
	button.Show();
	// The list under "Sprites" adds nothing, and the empty name between the semicolons is skipped,
	// so two sprites remain.
	button.ApplyAttributes({{"Sprites", "GFX_nowhere"}, {"sprites", "GFX_probe_mark;;GFX_probe_mark"}});
	ASSERT_EQ(button.GetExtraSprites().size(), 2u);
	EXPECT_EQ(button.GetButtonText(), "never shown");
	Run(button, {SControlFrame{true, true, false, {CInputEvent{0, 0, 0, nullptr, PRESS, LEFT}}}});
	for (CRenderObject* sprite : button.GetExtraSprites())
		EXPECT_EQ(sprite->GetFrame(), 2);
	EXPECT_EQ(button.GetSpriteObject()->GetFrame(), 2);
	// The second frame moves the pointer away, so the look read afterwards is the one at rest and
	// not a hovered one.
	Run(button, {SControlFrame{true, false, false, {CInputEvent{0, 0, 0, nullptr, RELEASE, LEFT}}}, SControlFrame{false}});
	for (CRenderObject* sprite : button.GetExtraSprites())
		EXPECT_EQ(sprite->GetFrame(), 1);
}

TEST_F(ControlPlacement, TheOverSoundPlaysOnEnteringAndABusyClickSoundIsNotRestarted)
{
	CGuiButton button(*m_Graphics, *m_Manager, ButtonDefinition(), nullptr, SPoint{});
	// The pointer enters in the second frame; the two frames after it stay inside and start
	// nothing more.
	Run(button, {SControlFrame{false}, SControlFrame{true}, SControlFrame{true}, SControlFrame{true}});
	EXPECT_EQ(m_Sounds, std::vector<int>{OVER_SOUND});
	m_Sounds.clear();
	// The pointer is still over the button from the run before, so the click sound comes alone.
	Run(button, {LEFT_CLICK});
	EXPECT_EQ(m_Sounds, std::vector<int>{CLICK_SOUND});
	m_SoundSystem->m_Busy = CLICK_SOUND;
	m_Sounds.clear();
	Run(button, {LEFT_CLICK});
	EXPECT_TRUE(m_Sounds.empty());
}

TEST_F(ControlPlacement, AButtonUnderAHiddenWindowIgnoresInput)
{
	// Declared before the button so that it is destroyed after its child.
	C2DObject window(0);
	window.AttachLast(&m_Graphics->GetInterfaceRoot());
	window.SetChildrenShown(false);
	CGuiButton button(*m_Graphics, *m_Manager, ButtonDefinition(), &window, SPoint{});
	CJournalListener listener(m_Journal);
	button.Connect(&listener);
	Run(button, {LEFT_CLICK});
	// The click itself goes unnoticed under the hidden window; the frame leaves only a change. The
	// journal is not cleared, so the next expectation begins with that same entry.
	EXPECT_EQ(m_Journal, std::vector<std::string>{"change"});
	window.SetChildrenShown(true);
	Run(button, {LEFT_CLICK});
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"change", "press", "activate", "click", "release"}));
}

TEST_F(ControlPlacement, AThreeDimensionalButtonShowsItsTextOverItsTextureAndTimesItsTooltip)
{
	// Declared before the buttons placed in it, so it outlives them.
	CScene scene;
	SButtonDefinition definition;
	definition.name = "probe_3d";
	definition.buttonMesh = "probe_plate";
	definition.textureFile = "gfx/panel.tga";
	definition.buttonText = "Go";
	definition.buttonFont = "vic_18";
	definition.tooltip = "tooltip_box";
	definition.tooltipText = "Tip";
	definition.delayedTooltipText = "More";
	definition.position = SPoint{100, 200};
	definition.position3D = SVector3{1.0f, 2.0f, 3.0f};
	C3DButton button(*m_Graphics, *m_Manager, definition, scene, nullptr, std::make_unique<CHandClock>());
	EXPECT_EQ(button.GetSurfaceText(), "Go");
	// Text takes the place of the texture on the surface; the texture file counts only once the
	// text is empty.
	EXPECT_EQ(button.GetSurfaceTexture(), "");
	definition.buttonText.clear();
	C3DButton textured(*m_Graphics, *m_Manager, definition, scene, nullptr, std::make_unique<CHandClock>());
	EXPECT_EQ(textured.GetSurfaceTexture(), "gfx/panel.tga");

	struct
	{
		double seconds;
		bool hovered;
		const char* text;
	} steps[] = {{0.0, true, nullptr}, {1.0, true, "Tip"}, {2.5, true, "More"}, {2.6, false, nullptr}};
	for (const auto& step : steps)
	{
		CHandClock::Seconds() = step.seconds;
		Drive(button, SControlFrame{step.hovered});
		ASSERT_EQ(button.GetTooltip() != nullptr, step.text != nullptr) << step.seconds;
		if (step.text != nullptr)
		{
			EXPECT_EQ(button.GetTooltip()->text, step.text);
			// Measured from the flat position, not from position3D: 100 + 30 and 200 + 10.
			EXPECT_EQ(button.GetTooltip()->x, 130);
			EXPECT_EQ(button.GetTooltip()->y, 210);
		}
	}

	ASSERT_NE(button.GetEntity(), nullptr);
	const SMatrix& placed = button.GetEntity()->GetLocalMatrix();
	EXPECT_EQ(placed.m[3][0], 1.0f);
	// Moves only the entity, whose translation is in row 3 of the matrix: x and y become 7 and 8,
	// and the depth of 3 drops to 0. GetPosition still answers with the position from the
	// definition.
	button.SetPosition(SPoint{7, 8});
	const SMatrix& moved = button.GetEntity()->GetLocalMatrix();
	EXPECT_EQ(moved.m[3][0], 7.0f);
	EXPECT_EQ(moved.m[3][1], 8.0f);
	EXPECT_EQ(moved.m[3][2], 0.0f);
	EXPECT_EQ(button.GetPosition(), (SPoint{100, 200}));
}
