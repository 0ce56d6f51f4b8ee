// Camera-facing markers on the map. WorldMatrix turns the square to the camera at the marker's place; vScale sizes
// it, vFlip mirrors it, vXOffset moves along the texture to the frame shown and vMultiplier brightens a highlight.

parameters
{
	mat4 ViewProjectionMatrix;
	mat4 WorldMatrix;
	float vMultiplier = 1.0;
	float vXOffset = 0.0;
	float vScale = 1.0;
	float vFlip = 1.0;
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Billboard()
	{
		uv = vec2(vantor_TexCoord0.x + vXOffset, vantor_TexCoord0.y);
		vec4 corner = vec4(vantor_Position.x * vScale * vFlip, vantor_Position.y * vScale, vantor_Position.z, 1.0);
		return ViewProjectionMatrix * (WorldMatrix * corner);
	}
}

fragment
{
	vec4 Marker()
	{
		vec4 colour = texture(tex0, uv);
		return vec4(min(colour.rgb * vMultiplier, vec3(1.0)), colour.a);
	}
}

technique standard
{
	pass
	{
		vertex = Billboard;
		fragment = Marker;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = true;
		ZWriteEnable = false;
		CullMode = None;
	}
}
