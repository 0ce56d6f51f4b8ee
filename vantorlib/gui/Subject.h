// The listeners of a control, window or window handle: told of events in the order they were connected.
#pragma once

#include "core/ListenerList.h"

// A listener connected twice hears every event twice; the listeners are not owned.
template<class TListener>
class CSubject : public CListenerList<TListener>
{
public:
	void Connect(TListener* listener) { this->AddListener(listener); }
	// Takes out the first connection of the listener; during a notification it is only marked and hears nothing more.
	void Disconnect(TListener* listener) { this->RemoveListener(listener); }
	// Whether a connected listener remains.
	bool HasListeners() const
	{
		for (auto* node = this->m_Listeners.GetHead(); node != nullptr; node = node->m_Next)
			if (!node->m_Removed)
				return true;
		return false;
	}

protected:
	// Calls call (listener) for each listener in connection order. The list stays locked for the walk, so a
	// listener may disconnect itself or another; a notification inside a notification leaves the unlock to the outer one.
	template<class Call>
	void Notify(Call&& call)
	{
		CList<TListener*>& listeners = this->m_Listeners;
		const bool outermost = !listeners.IsLocked();
		listeners.Lock();
		for (auto* node = listeners.GetHead(); node != nullptr; node = node->m_Next)
			if (!node->m_Removed)
				call(node->m_Value);
		if (outermost)
			listeners.Unlock();
	}
};
