/*
 * Holds one scene library entry as XML text: a static scene with eleven children of class ID 10,
 * which differ in name and countToGive.
 */
#pragma once
// The trophy room the test libraries share: achievements count only while their buttons exist.

namespace testing_support {

// The text is a bare node without a library root, so it has to be placed inside one to be read as
// a library. WINNER has a countToGive of 0, while the others range from 10 to 10000000. Being
// inline, the constant is one object shared by the sources that include it.
inline const char* const kTrophyRoomScene = R"(
  <node ueuaaie="trophyRoom" classID="9" name="trophyRoom" scale="1" alpha="1" visible="true" isStatic="true">
    <node classID="10" name="WINNER" scale="1" alpha="1" visible="true" countToGive="0"/>
    <node classID="10" name="CANDY1" scale="1" alpha="1" visible="true" countToGive="10000"/>
    <node classID="10" name="CANDY2" scale="1" alpha="1" visible="true" countToGive="1000000"/>
    <node classID="10" name="CANDY3" scale="1" alpha="1" visible="true" countToGive="10000000"/>
    <node classID="10" name="DESTROYER" scale="1" alpha="1" visible="true" countToGive="50"/>
    <node classID="10" name="EGG" scale="1" alpha="1" visible="true" countToGive="25"/>
    <node classID="10" name="GRAMMY" scale="1" alpha="1" visible="true" countToGive="10"/>
    <node classID="10" name="HEALTH" scale="1" alpha="1" visible="true" countToGive="1000"/>
    <node classID="10" name="HONEY" scale="1" alpha="1" visible="true" countToGive="300"/>
    <node classID="10" name="NAIL" scale="1" alpha="1" visible="true" countToGive="20"/>
    <node classID="10" name="TOILET" scale="1" alpha="1" visible="true" countToGive="5000"/>
  </node>
)";

}  // namespace testing_support
