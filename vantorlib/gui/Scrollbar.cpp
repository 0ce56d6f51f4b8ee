/*
 * Turns clicks, held end buttons and calls into a value on a fixed-point grid, and that value into
 * the slider's place. Steps and set values go through ChangeValue, which applies the limits, snaps
 * and notifies; UpdateSliderFromValue then converts the value to a pixel offset. A click on the
 * track goes the other way, from pixels to value, before it joins the same path. Layout arranges
 * the parts around an origin under one root, and SetPosition moves only that root. The parts are
 * registered with the manager and held here by plain pointer.
 */
#include "gui/Scrollbar.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/InterfaceClock.h"
#include "core/KeyPress.h"
#include "graphics/Graphics.h"
#include "gui/Button.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/Icon.h"
#include "gui/SimpleButton.h"
#include "gui/WindowRoot.h"

namespace
{
	// A held end button steps first after this many seconds, then every 0.3 of it.
	constexpr double ScrollRepeatInterval = 0.5;

	SPoint ScrollSpriteSize(const CGuiControl* control)
	{
		return UnpackPoint(control->GetSpriteSize());
	}
}

CScrollbar::CScrollbar(CGraphics& graphics, CGuiManager& manager, const SScrollbarDefinition& definition, const CGuiType* type,
	std::unique_ptr<CClock> clock)
	: CGuiObject(type, &manager)
	, m_Graphics(graphics)
	, m_Position(definition.position)
	, m_Size(definition.size)
	, m_Root(std::make_unique<CWindowRoot>(PackPoint(manager.GetScreenSize())))
	, m_TrackHandler(SGuiHandlers{.onClick = [this](CGuiObject*) { OnTrackClick(); }})
	, m_SliderHandler(SGuiHandlers{.onActivate = [this] { OnTrackClick(); }, .onPress = [this] { OnTrackClick(); },
		  .onRightClick = [this](CGuiObject*) { OnSliderLockClick(); }, .onDoubleClick = [this](CGuiObject*) { OnSliderLockClick(); }})
	, m_LeftHandler(SGuiHandlers{.onPress = [this] { OnEndButtonPress(-1); }, .onRelease = [this] { OnEndButtonRelease(); },
		  .onClick = [this](CGuiObject*) { OnEndButtonClick(-1); }})
	, m_RightHandler(SGuiHandlers{.onPress = [this] { OnEndButtonPress(1); }, .onRelease = [this] { OnEndButtonRelease(); },
		  .onClick = [this](CGuiObject*) { OnEndButtonClick(1); }})
	, m_RepeatClock(clock != nullptr ? std::move(clock) : std::unique_ptr<CClock>(CInterfaceClock::CreateClock()))
	, m_Value(definition.startValue)
	, m_Range(SScrollRange::Make(SScrollRange::ToFixed(definition.minValue), SScrollRange::ToFixed(definition.maxValue),
		  SScrollRange::ToFixed(definition.stepSize)))
	, m_Horizontal(definition.horizontal)
	, m_Lockable(definition.lockable)
	, m_RangeLimitMin(definition.rangeLimitMin)
	, m_RangeLimitMax(definition.rangeLimitMax)
	, m_UseRangeLimit(definition.useRangeLimit)
	, m_LowLimitOffset(definition.rangeLimitMinIcon.offset)
	, m_HighLimitOffset(definition.rangeLimitMaxIcon.offset)
{
	const SPoint screen = manager.GetScreenSize();
	// Children are placed relative to the root, whose corner starts at the screen's.
	m_Root->SetHitSize(screen);
	m_Root->SetPosition(screen.x / 2, screen.y / 2);
	m_Root->AttachLast(&graphics.GetInterfaceRoot());
	m_RightButton = new CGuiButton(graphics, manager, definition.rightButton, m_Root.get(), screen);
	m_LeftButton = new CGuiButton(graphics, manager, definition.leftButton, m_Root.get(), screen);
	m_Slider = new CButton(m_Root.get(), nullptr, graphics, manager, definition.sliderSprite, "", SPoint());
	m_Track = new CSimpleButton(graphics, manager, definition.trackSprite, SPoint(), m_Root.get());
	Layout(m_Position);
	m_RightButton->Connect(&m_RightHandler);
	m_LeftButton->Connect(&m_LeftHandler);
	// Without drag neither the slider nor the track gets a handler, so the value changes only by
	// the end buttons and by calls.
	if (definition.drag)
	{
		m_Slider->Connect(&m_SliderHandler);
		m_Track->Connect(&m_TrackHandler);
	}
	for (int i = 0; i < 4; ++i)
	{
		manager.Register(Child(i));
		Child(i)->Hide();
	}
	m_Slider->AttachToLayer();
	m_LowLimitIcon = MakeLimitIcon(definition.rangeLimitMinIcon);
	m_HighLimitIcon = MakeLimitIcon(definition.rangeLimitMaxIcon);
}

CIcon* CScrollbar::MakeLimitIcon(const SScrollbarLimitIcon& definition)
{
	// No sprite type means no mark; the methods that use the icons test for null.
	if (definition.spriteType.empty())
		return nullptr;
	auto* icon = new CIcon(m_Graphics, *GetManager(), definition.spriteType, nullptr, CIcon::SPlacement{}, m_Root.get(), GetType());
	GetManager()->Register(icon);
	icon->Hide();
	icon->AttachToLayer();
	return icon;
}

CScrollbar::~CScrollbar()
{
	// The bar is already being destroyed, so a listener should do no more than compare the pointer
	// and forget it.
	Notify([this](CScrollbarListener* listener) { listener->OnScrollbarDeleted(this); });
}

CGuiControl* CScrollbar::Child(int index) const
{
	// Gives loops one order for the four controls; the index must be 0 to 3.
	CGuiControl* children[] = {m_RightButton, m_LeftButton, m_Slider, m_Track};
	return children[index];
}

// Places the buttons, fits the track between them and then renews the slider and the marks, which
// depend on both. The right button's size stands for both buttons. A row 200 wide with buttons of
// 20 has its track at x + 20, 160 long, and its right button at x + 180. A column has the right
// button at the top and the left one at the bottom.
void CScrollbar::Layout(SPoint origin)
{
	m_LayoutOrigin = origin;
	const int x = origin.x;
	const int y = origin.y;
	const SPoint button = ScrollSpriteSize(m_RightButton);
	if (IsRow())
	{
		m_LeftButton->SetPosition(SPoint{x, y});
		m_Track->SetPosition(SPoint{x + button.x, y});
		m_RightButton->SetPosition(SPoint{x + m_Size.x - button.x, y});
		m_TrackSize = SPoint{m_Size.x - 2 * button.x, m_Size.y};
		m_CrossAxis = static_cast<float>(y);
	}
	else
	{
		m_RightButton->SetPosition(SPoint{x, y});
		// Centres the track on the button's width: a button of 20 and a track of 10 put it 5
		// pixels in.
		m_Track->SetPosition(SPoint{x + button.x / 2 - m_Size.x / 2, y + button.y});
		m_LeftButton->SetPosition(SPoint{x, y + m_Size.y - button.y});
		m_TrackSize = SPoint{m_Size.x, m_Size.y - 2 * button.y};
		m_CrossAxis = static_cast<float>(x);
	}
	if (CRenderObject* trackSprite = m_Track->GetSpriteObject())
		trackSprite->SetSize(PackPoint(m_TrackSize));
	UpdateSliderFromValue();
	UpdateRangeLimitIcons();
}

// The pixels the slider's corner can move between the buttons. In a row 200 wide with buttons of
// 20 and a slider of 30 it is 180 - 20 - 30 = 130. The result is negative when the parts do not
// fit, which OffsetToValue and OnTrackClick allow for.
float CScrollbar::Travel() const
{
	const SPoint left = m_LeftButton->GetPosition();
	const SPoint right = m_RightButton->GetPosition();
	const SPoint leftSize = ScrollSpriteSize(m_LeftButton);
	const SPoint rightSize = ScrollSpriteSize(m_RightButton);
	const SPoint slider = ScrollSpriteSize(m_Slider);
	return static_cast<float>(IsRow() ? right.x - left.x - leftSize.x - slider.x : left.y - right.y - rightSize.y - slider.y);
}

float CScrollbar::ValueToOffset() const
{
	// An empty range would divide by zero. Otherwise 5 in a range of 0 to 10 with a travel of 130
	// gives 65.
	if (m_Range.max == m_Range.min)
		return 0.0f;
	const float min = SScrollRange::ToFloat(m_Range.min);
	return Travel() * (m_Value - min) / (SScrollRange::ToFloat(m_Range.max) - min);
}

SPoint CScrollbar::GetSliderPosition() const
{
	// The fraction is dropped here only; m_SliderOffset keeps it.
	const int offset = static_cast<int>(m_SliderOffset);
	const int cross = static_cast<int>(m_CrossAxis);
	if (IsRow())
		return SPoint{m_LeftButton->GetPosition().x + ScrollSpriteSize(m_LeftButton).x + offset, cross};
	return SPoint{cross, m_RightButton->GetPosition().y + ScrollSpriteSize(m_RightButton).y + offset};
}

void CScrollbar::PlaceSlider()
{
	m_Slider->SetPosition(GetSliderPosition());
}

void CScrollbar::UpdateSliderFromValue()
{
	m_SliderOffset = ValueToOffset();
	PlaceSlider();
}

// Adds in 64 bits so that the sum cannot overflow, then clamps to the limits and snaps. The limits
// must be in order, as std::clamp needs. Listeners hear OnValueChanged, then OnChanged, even when
// the value came out the same; a delta of 0 is thus a way to apply the limits and notify. The
// slider is not moved here, so callers do that afterwards.
void CScrollbar::ChangeValue(int32_t delta, bool notify)
{
	int64_t target = static_cast<int64_t>(GetFixedValue()) + delta;
	if (m_UseRangeLimit)
		target = std::clamp<int64_t>(target, m_RangeLimitMin, m_RangeLimitMax);
	target = std::clamp<int64_t>(target, INT32_MIN, INT32_MAX);
	m_Value = SScrollRange::ToFloat(m_Range.Snap(static_cast<int32_t>(target)));
	if (!notify)
		return;
	const int32_t value = GetFixedValue();
	Notify([this, value](CScrollbarListener* listener) { listener->OnValueChanged(this, value); });
	NotifyChanged();
}

void CScrollbar::NotifyChanged()
{
	Notify([this](CScrollbarListener* listener) { listener->OnChanged(this); });
}

void CScrollbar::SetValue(float value, bool markChanged, bool notify)
{
	SetValueFixed(SScrollRange::ToFixed(value), markChanged, notify);
}

void CScrollbar::SetValueFixed(int32_t value, bool markChanged, bool notify)
{
	(void)markChanged;
	// Passes the difference from the current value, so a set value meets the same limits and grid
	// as a step.
	ChangeValue(static_cast<int32_t>(static_cast<int64_t>(value) - GetFixedValue()), notify);
	UpdateSliderFromValue();
	UpdateRangeLimitIcons();
}

void CScrollbar::SetRangeLimitMin(int32_t limit)
{
	m_RangeLimitMin = limit;
	UpdateRangeLimitIcons();
}

void CScrollbar::SetRangeLimitMax(int32_t limit)
{
	m_RangeLimitMax = limit;
	UpdateRangeLimitIcons();
}

void CScrollbar::SetUseRangeLimit(bool use)
{
	m_UseRangeLimit = use;
	UpdateRangeLimitIcons();
}

void CScrollbar::UpdateRangeLimitIcons()
{
	PlaceLimitIcon(m_LowLimitIcon, m_RangeLimitMin, m_Range.min, m_LowLimitOffset);
	PlaceLimitIcon(m_HighLimitIcon, m_RangeLimitMax, m_Range.max, m_HighLimitOffset);
}

void CScrollbar::PlaceLimitIcon(CIcon* icon, int32_t limit, int32_t rangeEnd, SPoint offset)
{
	if (icon == nullptr)
		return;
	// A hidden scrollbar keeps its marks hidden until Show places them.
	if (!m_UseRangeLimit || limit == rangeEnd || !IsVisible())
	{
		icon->Hide();
		return;
	}
	// The limit's share of the range in fixed point, truncated like the value's own arithmetic.
	const int64_t span = static_cast<int64_t>(m_Range.max) - m_Range.min;
	const int64_t share = span == 0 ? -1 : (static_cast<int64_t>(limit) - m_Range.min) * 1000 / span;
	const float fraction = static_cast<float>(share) / 1000.0f;
	const SPoint track = m_Track->GetPosition();
	const SPoint slider = ScrollSpriteSize(m_Slider);
	SPoint place = track;
	if (IsRow())
		place.x = static_cast<int>(fraction * static_cast<float>(m_TrackSize.x - slider.x) + static_cast<float>(track.x + slider.x / 2) + 0.5f);
	else
		place.y = static_cast<int>(fraction * static_cast<float>(m_TrackSize.y - slider.y) + static_cast<float>(track.y + slider.y / 2) + 0.5f);
	icon->SetPosition(SPoint{place.x + offset.x, place.y + offset.y});
	icon->Show();
}

void CScrollbar::SetRange(const SScrollRange& range)
{
	m_Range = range;
	m_RangeLimitMin = range.min;
	m_RangeLimitMax = range.max;
	// The inner max keeps the clamp's bounds in order even for a reversed range. The value is
	// neither snapped nor announced here.
	m_Value = std::clamp(m_Value, SScrollRange::ToFloat(range.min), std::max(SScrollRange::ToFloat(range.min), SScrollRange::ToFloat(range.max)));
	UpdateSliderFromValue();
	// The limits now lie on the range's ends, so their marks go.
	UpdateRangeLimitIcons();
}

// Takes the offset's share of the travel as a share of the range: 65 of 130 pixels in 0 to 10000
// is 5.0, or 5000 in fixed point, which is then snapped.
void CScrollbar::OffsetToValue(float offset)
{
	const float travel = Travel();
	const float fraction = travel > 0.0f ? SScrollRange::ToFloat(m_Range.max - m_Range.min) * offset / travel : 0.0f;
	const int32_t snapped = m_Range.Snap(SScrollRange::ToFixed(fraction) + m_Range.min);
	// A column stays silent when the value does not change; a row notifies all the same.
	if (!IsRow() && SScrollRange::ToFloat(snapped) == m_Value)
		return;
	m_Value = SScrollRange::ToFloat(snapped);
	// The value is already in place, so this only applies the limits and tells the listeners.
	ChangeValue(0, true);
}

// Also serves the slider's own press and activation. It compares the pointer with screen
// positions, since the buttons' plain positions are relative to the root. The offset is the
// distance from the end of the first button, and one that falls exactly on either end changes
// nothing.
void CScrollbar::OnTrackClick()
{
	if (m_Mouse == nullptr || m_Slider->IsDisabled())
		return;
	const SPoint pointer = m_Mouse->GetPosition();
	const SPoint left = m_LeftButton->GetScreenPosition();
	const SPoint right = m_RightButton->GetScreenPosition();
	const float offset = static_cast<float>(IsRow() ? pointer.x - left.x - ScrollSpriteSize(m_LeftButton).x
												   : pointer.y - right.y - ScrollSpriteSize(m_RightButton).y);
	const float travel = Travel();
	if (offset == 0.0f || offset == travel)
		return;
	// A negative travel would put the clamp's bounds out of order, hence the inner max.
	OffsetToValue(std::clamp(offset, 0.0f, std::max(travel, 0.0f)));
	// The slider goes to the snapped value's place, which need not be right under the pointer.
	UpdateSliderFromValue();
	m_State = STATE_IDLE;
}

void CScrollbar::Step(int direction)
{
	// The finest step, 0.001, moves by 0.01 instead. Shift and Control multiply together: a step
	// of 1.0 becomes 10 with Shift, 100 with Control and 1000 with both.
	int64_t amount = m_Range.step == 1 ? 10 : m_Range.step;
	if (CKeyPress::IsKeyHeld(KEY_SHIFT))
		amount *= 10;
	if (CKeyPress::IsKeyHeld(KEY_CONTROL))
		amount *= 100;
	// In a column the right button sits at the top, where the minimum is.
	const int sign = IsRow() ? direction : -direction;
	ChangeValue(static_cast<int32_t>(std::clamp<int64_t>(sign * amount, INT32_MIN, INT32_MAX)), true);
	UpdateSliderFromValue();
}

void CScrollbar::OnEndButtonClick(int direction)
{
	if (m_Slider->IsDisabled())
		return;
	// After a repeat the click only resets the state, so a hold that has already stepped does not
	// get one step more.
	if (m_State == STATE_IDLE)
		Step(direction);
	m_State = STATE_IDLE;
}

// Expects to be called again while the button stays down. The first call only starts the clock;
// later ones step at 0.5, 0.65, 0.8 seconds and so on. The loop catches up after a gap: a second
// call at 0.82 seconds makes three steps at once.
void CScrollbar::OnEndButtonPress(int direction)
{
	if (m_Slider->IsDisabled())
		return;
	if (!m_Holding)
	{
		m_Holding = true;
		m_RepeatClock->Reset();
		m_RepeatClock->Start();
		m_NextRepeat = ScrollRepeatInterval;
		return;
	}
	while (m_RepeatClock->GetSeconds() >= m_NextRepeat)
	{
		Step(direction);
		m_NextRepeat += 0.3 * ScrollRepeatInterval;
		m_State = STATE_REPEATED;
	}
}

// Clears the hold, so the next press waits the full first interval again.
void CScrollbar::OnEndButtonRelease()
{
	m_RepeatClock->Stop();
	m_RepeatClock->Reset();
	m_NextRepeat = 0.0;
	m_Holding = false;
	m_State = STATE_IDLE;
}

// Switches the slider between locked and free, but not while it is held. After LockSlider it can
// only disable. A disabled slider also blocks the track and the end buttons, while SetValue still
// works.
void CScrollbar::OnSliderLockClick()
{
	if (!m_Lockable || m_Slider->GetButtonState() == CButton::STATE_HELD)
		return;
	if (!m_Slider->IsDisabled() || m_LockedForGood)
		m_Slider->Disable();
	else
		m_Slider->Enable();
}

void CScrollbar::LockSlider()
{
	m_LockedForGood = true;
	m_Slider->Disable();
}

void CScrollbar::Enable()
{
	for (int i = 0; i < 4; ++i)
		Child(i)->Enable();
}

void CScrollbar::Disable()
{
	for (int i = 0; i < 4; ++i)
		Child(i)->Disable();
}

bool CScrollbar::IsDisabled() const
{
	// The track answers for the whole bar because the slider can be disabled alone, by its lock.
	return m_Track->IsDisabled();
}

// A -1 keeps that side and any other negative becomes 40: {160, -1} on a bar of 200 by 20 gives
// 160 by 20. The new layout starts from a zero origin while the root stays put, so SetPosition has
// to follow a real change.
void CScrollbar::SetSize(SPoint size)
{
	const SPoint wanted{size.x == -1 ? m_Size.x : size.x, size.y == -1 ? m_Size.y : size.y};
	if (wanted.x == m_Size.x && wanted.y == m_Size.y)
		return;
	m_Size = SPoint{wanted.x < 0 ? 40 : wanted.x, wanted.y < 0 ? 40 : wanted.y};
	Layout(SPoint());
}

void CScrollbar::SetPosition(SPoint position)
{
	const SPoint screen = GetManager()->GetScreenSize();
	m_Position = position;
	// The root is placed by its centre, hence the half screen. With a layout origin of 30, a
	// position of 100 and a screen 800 wide it goes to 470; its corner is then at 70, and a part
	// at 30 appears at 100.
	m_Root->SetPosition(position.x - m_LayoutOrigin.x + screen.x / 2, position.y - m_LayoutOrigin.y + screen.y / 2);
}

void CScrollbar::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)event;
	(void)mouse;
}

void CScrollbar::Release()
{
	CGuiObject::Release();
	for (int i = 0; i < 4; ++i)
		Child(i)->Release();
	for (CIcon* icon : {m_LowLimitIcon, m_HighLimitIcon})
		if (icon != nullptr)
			icon->Release();
	// Dropped so that later updates of the marks skip them.
	m_LowLimitIcon = m_HighLimitIcon = nullptr;
}

void CScrollbar::Show()
{
	// Must come before the layout, which places the marks only on a visible bar.
	SetVisible(true);
	for (int i = 0; i < 4; ++i)
		Child(i)->Show();
	// Sprites learn their size from their texture, which may have come since the last layout.
	Layout(m_LayoutOrigin);
}

void CScrollbar::Hide()
{
	// Set first so that the update at the end finds the bar hidden and hides the marks too.
	SetVisible(false);
	for (int i = 0; i < 4; ++i)
		Child(i)->Hide();
	UpdateRangeLimitIcons();
}

void CScrollbar::SetRenderParent(CRenderObject* parent)
{
	// The parts hang under the root, so moving it takes the whole bar along.
	m_Root->Detach();
	m_Root->AttachLast(parent);
}

void CScrollbar::SetScope(const std::string& scope)
{
	CGuiObject::SetScope(scope);
	for (int i = 0; i < 4; ++i)
		Child(i)->SetScope(scope);
	for (CIcon* icon : {m_LowLimitIcon, m_HighLimitIcon})
		if (icon != nullptr)
			icon->SetScope(scope);
}

void CScrollbar::SetTag(int tag)
{
	// Reaches the four controls only, not the limit marks.
	for (int i = 0; i < 4; ++i)
		Child(i)->SetTag(tag);
}
