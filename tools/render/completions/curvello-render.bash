# bash completion of curvello-render: its options and the values they take.
_curvello_render()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
    --edition) COMPREPLY=($(compgen -W "32 16" -- "$cur")); return ;;
    --function) COMPREPLY=($(compgen -W "sine cosine tangent cotangent secant cosecant" -- "$cur")); return ;;
    --connect) COMPREPLY=($(compgen -W "connected unconnected none" -- "$cur")); return ;;
    --grid | --sonar) COMPREPLY=($(compgen -W "on off" -- "$cur")); return ;;
    --format) COMPREPLY=($(compgen -W "png svg pdf eps" -- "$cur")); return ;;
    --settings) COMPREPLY=($(compgen -f -X '!*.[rR][eE][gG]' -- "$cur") $(compgen -d -- "$cur")); return ;;
    -o) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --size | --value | --color | --dpi) return ;;
    esac
    COMPREPLY=($(compgen -W "--edition --size --function --connect --grid --sonar --value --color --settings
        -o --format --dpi --stats --help --version" -- "$cur"))
}
complete -o filenames -F _curvello_render curvello-render
