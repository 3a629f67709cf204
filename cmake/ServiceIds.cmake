# Identifiers of the game-services account and the app store: values of the build, not of the data.
# The achievements are "NAME=identifier" pairs joined by commas.
set(PP_LEADERBOARD_ID "pinata.leaderboard.gold" CACHE STRING "Leaderboard of the platform in use")
set(PP_SECOND_LEADERBOARD_ID "pinata.leaderboard.gold.second" CACHE STRING "The same leaderboard on the second platform")
set(PP_STORE_ID "com.zandrel.PinataPummel" CACHE STRING "The app's identifier in its store, for the rating prompt")
set(PP_ACHIEVEMENT_IDS
    "WINNER=pinata.achievement.winner,CANDY1=pinata.achievement.candy1,CANDY2=pinata.achievement.candy2,CANDY3=pinata.achievement.candy3,DESTROYER=pinata.achievement.destroyer,EGG=pinata.achievement.egg,GRAMMY=pinata.achievement.grammy,HEALTH=pinata.achievement.health,HONEY=pinata.achievement.honey,NAIL=pinata.achievement.nail,TOILET=pinata.achievement.toilet"
    CACHE STRING "Achievement identifiers of the game services, NAME=id pairs joined by commas")

set_source_files_properties(${CMAKE_SOURCE_DIR}/src/engine/ads/ServiceIds.cpp PROPERTIES COMPILE_DEFINITIONS
  "PP_LEADERBOARD_ID=\"${PP_LEADERBOARD_ID}\";PP_SECOND_LEADERBOARD_ID=\"${PP_SECOND_LEADERBOARD_ID}\";PP_STORE_ID=\"${PP_STORE_ID}\";PP_ACHIEVEMENT_IDS=\"${PP_ACHIEVEMENT_IDS}\"")
