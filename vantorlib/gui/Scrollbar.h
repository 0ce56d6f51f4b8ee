// A value between a minimum and a maximum in fixed-point steps, picked with a slider on a track, the two end
// buttons (auto-repeating while held, ten times with Shift, a hundred times with Control) or within range limits.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/GuiEventHandler.h"
#include "gui/GuiObject.h"
#include "gui/ScrollRange.h"
#include "gui/ScrollbarDefinition.h"
#include "gui/ScrollbarListener.h"
#include "gui/Subject.h"

class CButton;
class CClock;
class CGraphics;
class CGuiButton;
class CGuiControl;
class CIcon;
class CSimpleButton;
class CWindowRoot;

class CScrollbar : public CGuiObject, public CSubject<CScrollbarListener>
{
public:
	// The children register with the manager and stay hidden until Show; the clock times the auto-repeat.
	CScrollbar(CGraphics& graphics, CGuiManager& manager, const SScrollbarDefinition& definition, const CGuiType* type = nullptr,
		std::unique_ptr<CClock> clock = nullptr);
	~CScrollbar() override;

	float GetValue() const { return m_Value; }
	int32_t GetFixedValue() const { return SScrollRange::ToFixed(m_Value); }
	// Views pass markChanged and notify as true.
	void SetValue(float value, bool markChanged, bool notify);
	void SetValueFixed(int32_t value, bool markChanged, bool notify);
	// The limits become the range's ends; the value is clamped into it without notification.
	void SetRange(const SScrollRange& range);
	const SScrollRange& GetRange() const { return m_Range; }
	float GetMinValue() const { return SScrollRange::ToFloat(m_Range.min); }
	float GetMaxValue() const { return SScrollRange::ToFloat(m_Range.max); }
	float GetStepSize() const { return SScrollRange::ToFloat(m_Range.step); }
	void SetUserValue(int value) { m_UserValue = value; }
	int GetUserValue() const { return m_UserValue; }
	int32_t GetRangeLimitMin() const { return m_RangeLimitMin; }
	int32_t GetRangeLimitMax() const { return m_RangeLimitMax; }
	// The limit marks follow every change of the limits.
	void SetRangeLimitMin(int32_t limit);
	void SetRangeLimitMax(int32_t limit);
	bool IsRangeLimitUsed() const { return m_UseRangeLimit; }
	void SetUseRangeLimit(bool use);
	void LockSlider();
	// A disabled scrollbar's buttons, slider and track are disabled, so its value stays as it is.
	void Enable();
	void Disable();
	bool IsDisabled() const;
	void NotifyChanged();
	// Lays the children out again relative to the render root; -1 keeps a dimension, a negative result becomes 40.
	void SetSize(SPoint size);
	SPoint GetSize() const { return m_Size; }
	// Moves the render root so that the laid-out scrollbar's corner lands on the screen position.
	void SetPosition(SPoint position);
	// Where the slider's top-left corner lies relative to the render root.
	SPoint GetSliderPosition() const;
	CButton* GetSlider() const { return m_Slider; }
	CSimpleButton* GetTrack() const { return m_Track; }
	// In a column the right button is the top one.
	CGuiButton* GetLeftButton() const { return m_LeftButton; }
	CGuiButton* GetRightButton() const { return m_RightButton; }
	CWindowRoot& GetRenderRoot() const { return *m_Root; }
	// Null when the definition names no mark for that limit.
	CIcon* GetLowLimitIcon() const { return m_LowLimitIcon; }
	CIcon* GetHighLimitIcon() const { return m_HighLimitIcon; }

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override { m_Mouse = mouse; }
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetRenderParent(CRenderObject* parent) override;
	void SetScope(const std::string& scope) override;
	void SetTag(int tag);

private:
	bool IsRow() const { return m_Horizontal != 0; }
	// The children in the order they are made.
	CGuiControl* Child(int index) const;
	void Layout(SPoint origin);
	float Travel() const;
	float ValueToOffset() const;
	void PlaceSlider();
	void UpdateSliderFromValue();
	void ChangeValue(int32_t delta, bool notify);
	void OffsetToValue(float offset);
	void OnTrackClick();
	void OnEndButtonClick(int direction);
	void OnEndButtonPress(int direction);
	void OnEndButtonRelease();
	void OnSliderLockClick();
	// One end-button step: +1 raises the value.
	void Step(int direction);
	CIcon* MakeLimitIcon(const SScrollbarLimitIcon& definition);
	// Shows the marks of the limits that lie inside the range at their place on the track, and hides the others.
	void UpdateRangeLimitIcons();
	void PlaceLimitIcon(CIcon* icon, int32_t limit, int32_t rangeEnd, SPoint offset);

	enum { STATE_REPEATED = 2, STATE_IDLE = 10 };

	int m_State = STATE_IDLE;
	CGraphics& m_Graphics;
	SPoint m_Position;
	SPoint m_Size;
	// The scrollbar's position, or the render root's corner once the owner has sized it.
	SPoint m_LayoutOrigin;
	// The length and breadth the layout gives the track.
	SPoint m_TrackSize;
	float m_CrossAxis = 0.0f;
	float m_SliderOffset = 0.0f;
	std::unique_ptr<CWindowRoot> m_Root;
	CGuiButton* m_RightButton;
	CGuiButton* m_LeftButton;
	CButton* m_Slider;
	CSimpleButton* m_Track;
	CGuiEventHandler m_TrackHandler;
	CGuiEventHandler m_SliderHandler;
	CGuiEventHandler m_LeftHandler;
	CGuiEventHandler m_RightHandler;
	std::unique_ptr<CClock> m_RepeatClock;
	CMouse* m_Mouse = nullptr;
	float m_Value;
	// The clock reading at which a held end button steps next.
	double m_NextRepeat = 0.0;
	bool m_Holding = false;
	SScrollRange m_Range;
	int m_Horizontal;
	bool m_Lockable;
	bool m_LockedForGood = false;
	int m_UserValue = 0;
	int32_t m_RangeLimitMin;
	int32_t m_RangeLimitMax;
	bool m_UseRangeLimit;
	CIcon* m_LowLimitIcon = nullptr;
	CIcon* m_HighLimitIcon = nullptr;
	SPoint m_LowLimitOffset;
	SPoint m_HighLimitOffset;
};
