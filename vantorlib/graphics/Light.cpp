/*
 * A new light starts as a spot light with direction z 0.
 */
#include "graphics/Light.h"

CLight::CLight()
{
	m_Light.type = LIGHT_SPOT;
	m_Light.direction[2] = 0.0f;
}
