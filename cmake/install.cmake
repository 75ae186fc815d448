# The game looks for its bundle in ../share/brellivantor from its own folder, so it runs from any prefix.
install(TARGETS brellivantor RUNTIME DESTINATION bin)
install(DIRECTORY ${BUNDLE_DIR} DESTINATION share)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/brellivantor.desktop DESTINATION share/applications)
install(FILES ${BUNDLE_DIR}/content/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME brellivantor.png)

# The baked fonts are made from these packages' faces.
foreach(package fonts-comfortaa fonts-dejavu-core fonts-noto-cjk fonts-noto-core)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION share/doc/brellivantor/licences
            RENAME ${package}.txt OPTIONAL)
endforeach()
