// Progress bars floating over map objects: the part of the bar up to CurrentState (0 to 1 along u) shades from
// vFirstColor to vSecondColor, the rest is dark; the frame behind it is drawn with both colours black.

parameters
{
	mat4 WorldViewProjectionMatrix;
	float CurrentState = 0.0;
	vec4 vFirstColor = vec4(1.0, 1.0, 1.0, 1.0);
	vec4 vSecondColor = vec4(1.0, 1.0, 1.0, 1.0);
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Bar()
	{
		uv = vantor_TexCoord0.xy;
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Fill()
	{
		if (uv.x > CurrentState)
			return vec4(vFirstColor.rgb * 0.2, 1.0);
		return mix(vFirstColor, vSecondColor, uv.y);
	}
}

technique tec0
{
	pass
	{
		vertex = Bar;
		fragment = Fill;
		AlphaBlendEnable = false;
		CullMode = None;
	}
}
